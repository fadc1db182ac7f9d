#pragma once
// One fighter tile of a selection list: the avatar, the lock and trial badges, and the markers of the
// player's pick (P1) and the opponent's (P2). The owning screen gives it its list position and a callback
// that a tap runs; the tile itself only knows how to look.
#include <functional>
#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CharacterItem : public engine::Component {
public:
    static void DeclareFields(engine::FieldBuilder<CharacterItem>& fields);
    engine::Ref<engine::Button> BTN_CHOOSE;
    engine::Ref<engine::Image> IMG_AVATAR;
    engine::Ref<engine::GameObject> OBJ_LOCK;
    engine::Ref<engine::GameObject> OBJ_TRIAL;
    engine::Ref<engine::GameObject> P1_CHOOOSED;
    engine::Ref<engine::GameObject> P2_CHOOOSED;
    engine::Ref<engine::Text> LBL_NAME; // the fighter's name under the avatar; may be unset

    int chooseId = 0; // 0 none, 1 the player's fighter, 2 the opponent
    std::function<void(CharacterItem*)> mSelectCallback;
    bool isReady = false; // can be chosen: owned, or offered as today's trial
    bool isTrial = false; // offered as today's trial
    int fighterId = 0;    // position in the owning screen's fighter list (not the fighter's table id)

    // `avatar` is a sprite path (empty leaves the image blank); a tap plays CHOOSE and runs `callback`.
    void Init(int warriorId, const std::string& avatar, std::function<void(CharacterItem*)> callback);
    // 0: locked badge; 1: trial badge; 2: neither; any other value changes nothing.
    void ShowData(int stt);
    // The player's pick also stops the tile taking taps; the opponent's leaves the button as it was.
    void SetChoosed(bool isChoosed, bool isP1);
    void ResetChoosed();

private:
    engine::Event<>::Token _click = 0;
};

} // namespace vaeloria
