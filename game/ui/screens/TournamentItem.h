#pragma once
// One fighter slot of the tournament bracket: the portrait, the fighter's name, the P1 mark (the player) or
// the P2 mark (the player's opponent of this round), and the two connector lines: `LINE_OUT` leads to the
// next round's slot and is lit when this fighter won there; `LINE_IN` is the last stretch into this slot,
// lit once a fighter has reached it.
#include <string>

#include "engine/core/Component.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class TournamentItem : public engine::Component {
public:
    static void DeclareFields(engine::FieldBuilder<TournamentItem>& fields);
    static constexpr engine::Color LOST_TINT{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color LINE_LIT{1.0f, 0.965f, 0.0f, 1.0f}; // the accent yellow
    static constexpr engine::Color LINE_DIM{0.33f, 0.38f, 0.6f, 0.55f};

    engine::Ref<engine::Image> IMG_AVATAR;
    engine::Ref<engine::GameObject> OBJ_P1_MARK;
    engine::Ref<engine::GameObject> OBJ_P2_MARK;
    engine::Ref<engine::Text> LBL_NAME;       // may be unset
    engine::Ref<engine::GameObject> LINE_OUT; // its Image children are the line's segments; may be unset
    engine::Ref<engine::GameObject> LINE_IN;

    // Portrait `spr` (an asset path), greyed when `isLose`; PlayerID 0 shows only the P1 mark, 1 only the P2
    // mark, anything else no mark. Shows the item.
    void SetData(const std::string& spr, bool isLose, int PlayerID);
    // The placeholder of a slot no fighter has reached yet: white, no marks, no name. Shows the item.
    void SetUnknow(const std::string& spr);
    void Hide();
    void SetName(const std::string& name);
    // Lights the outgoing and the incoming line (dim when false).
    void SetLines(bool outLit, bool inLit);

    bool shown() const;
    bool greyed() const;
    bool p1Mark() const;
    bool p2Mark() const;
    bool outLit() const;
    bool inLit() const;
    std::string sprite() const;
};

} // namespace vaeloria
