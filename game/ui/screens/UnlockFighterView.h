#pragma once
// The full-screen presentation of a fighter given away (the menu's free unlock, the daily login's days 7
// and 14). The caller unlocks the fighter itself, sets GameManager::showUnlockWarrior to its id and
// queuViewIndex to the view to go to afterwards, then switches here:
//
//   GiveFighter(id);
//   GameManager::I()->showUnlockWarrior = id;
//   GameManager::I()->queuViewIndex = ViewIndex::MenuView;
//   ViewManager::SwitchView(ViewIndex::UnlockFighterView);
//
// Shows the fighter's full picture and "<name> is Actived"; OK goes on to queuViewIndex (back to the
// opener when none was queued).
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class UnlockFighterView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<UnlockFighterView>& fields);
    engine::Ref<engine::Image> IMG_FIGHTER; // the full picture
    engine::Ref<engine::Text> LBL_MSG;      // "<name> is Actived"
    std::string warriorFullAvatarPack = "sprites/avatars/full/";

    UnlockFighterView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;
    void OnOK();
};

} // namespace vaeloria
