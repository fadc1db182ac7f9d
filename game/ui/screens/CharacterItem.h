#pragma once
// One fighter tile of a selection list: the avatar, the lock and trial badges, and the markers of the
// player's and the opponent's choice. The owning screen builds the tile from its template, hands it the
// tile's list position and a click callback, and decides what a click means.
#include <functional>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/ui/CachedComponent.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CharacterItem : public CachedComponent {
public:
    static void DeclareFields(engine::FieldBuilder<CharacterItem>& fields);
    engine::Ref<engine::Button> BTN_CHOOSE;
    engine::Ref<engine::Image> IMG_AVATAR;
    engine::Ref<engine::GameObject> OBJ_LOCK;
    engine::Ref<engine::GameObject> OBJ_TRIAL;
    engine::Ref<engine::GameObject> P1_CHOOOSED;
    engine::Ref<engine::GameObject> P2_CHOOOSED;
    int chooseId = 0; // 0 none, 1 the player's fighter, 2 the opponent
    std::function<void(CharacterItem&)> mSelectCallback;
    bool isReady = false; // can be chosen: owned, or offered as a trial
    bool isTrial = false;
    int fighterId = 0; // position in the owning screen's fighter list, not the fighter's table id

    // `avatar` is the sprite's asset path. A click plays CHOOSE, then calls the callback with the tile.
    void Init(int warriorId, const std::string& avatar, std::function<void(CharacterItem&)> callback);
    // 0: locked (lock badge), 1: trial offer (trial badge), 2: neither; other values change nothing.
    void ShowData(int stt);
    // The player's choice also makes the tile untappable; the opponent's leaves the button as it is.
    void SetChoosed(bool isChoosed, bool isP1);
    void ResetChoosed();

private:
    int _clickToken = 0;
};

// Registers CharacterItem and StageItem with the component registry.
void RegisterSelectionItems();

} // namespace vaeloria
