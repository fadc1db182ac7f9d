/*
 * Presents the fighter named by GameManager::showUnlockWarrior, then moves on when OK is pressed.
 * Both the fighter and the next view come from GameManager and not from the view parameters, which
 * Setup ignores.
 */
#include "game/ui/screens/UnlockFighterView.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "game/data/ConfigDataManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

UnlockFighterView::UnlockFighterView() {
    Handle("OnOK", [this] { OnOK(); });
}

// An id without a table row is logged but does not stop the page: picture and message are left
// empty, and OK still leads away.
void UnlockFighterView::Setup(std::shared_ptr<ViewParams>) {
    int id = GameManager::I()->showUnlockWarrior;
    const ConfigWarriorRecord* row =
        ConfigDataManager::configWarrior ? ConfigDataManager::configWarrior->GetRecord(id) : nullptr;
    if (!row) engine::Log::Error("[UnlockFighterView] no fighter " + std::to_string(id) + " to present");
    UI2DManager::I()->ShowUnlockWarrior(row ? row->avatar : std::string());
    // The row's avatar is a bare name; "rex" becomes "sprites/avatars/full/rex.svg" with the
    // default pack.
    if (engine::Image* img = IMG_FIGHTER.Get())
        img->sprite = row ? warriorFullAvatarPack + row->avatar + ".svg" : std::string();
    if (engine::Text* t = LBL_MSG.Get())
        t->SetText(row ? "<color=#FFF600>" + row->name + "</color> is Actived" : "");
}

bool UnlockFighterView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::SHOPSKIN);
    return true;
}

void UnlockFighterView::OnOK() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    // The queued view is read but not cleared here, so a caller should set it each time and not
    // count on it being empty.
    ViewIndex next = GameManager::I()->queuViewIndex;
    // Nothing queued: a blank page would strand the player, so go back to whoever opened this one.
    if (next == ViewIndex::EmptyView || next == ViewIndex::NONE) {
        // The menu is the last resort when there is no previous view to return to.
        if (!ViewManager::SwitchPrevious(nullptr, nullptr)) ViewManager::SwitchView(ViewIndex::MenuView);
        return;
    }
    ViewManager::SwitchView(next);
}

void UnlockFighterView::DeclareFields(engine::FieldBuilder<UnlockFighterView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("IMG_FIGHTER", &UnlockFighterView::IMG_FIGHTER)
        .Field("LBL_MSG", &UnlockFighterView::LBL_MSG)
        .Field("warriorFullAvatarPack", &UnlockFighterView::warriorFullAvatarPack);
}

} // namespace vaeloria
