#pragma once
// One fighter tile of a selection list: the small avatar, the lock and trial badges, and the markers of the
// player's and the opponent's choice. `fighterId` is the tile's position in its screen's fighter list, not
// the fighter's table id.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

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
    int chooseId = 0; // 0 none, 1 the player's, 2 the opponent's
    std::function<void(CharacterItem*)> mSelectCallback;
    bool isReady = false;
    bool isTrial = false;
    int fighterId = 0;

    // A click plays CHOOSE and hands the tile to `callback`.
    void Init(int warriorId, const std::string& avatar, std::function<void(CharacterItem*)> callback);
    // 0: locked, 1: offered as a trial, 2: neither badge.
    void ShowData(int stt);
    void SetChoosed(bool isChoosed, bool isP1);
    void ResetChoosed();
};

} // namespace vaeloria
