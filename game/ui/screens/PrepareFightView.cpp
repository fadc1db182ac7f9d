/*
 * Offers one power boost before a challenge fight in exchange for a rewarded video, and starts the
 * battle whether or not it was taken. The boost is recorded in GameManager, not in the page, so
 * Setup reads that flag first and shows either the powered text or the offer. Taps arrive through
 * handlers registered by name in the constructor, and the video answers later through a callback.
 */
#include "game/ui/screens/PrepareFightView.h"

#include "engine/assets/FieldSet.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/GameManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

PrepareFightView::PrepareFightView() {
    Handle("OnUseBoostItem", [this] { OnUseBoostItem(); });
    Handle("EnterBattle", [this] { EnterBattle(); });
    Handle("OnBack", [this] { OnBack(); });
}

void PrepareFightView::Setup(std::shared_ptr<ViewParams>) {
    if (GameManager::I()->isUsedBoostItem) {
        ShowPowered();
        return;
    }
    RQ_Interface* ads = RQ_Interface::Current();
    // Both the button and its label follow this one check, made when the page is set up; a video
    // that finishes loading afterwards does not change them until Setup runs again.
    const bool video = ads && ads->RewardLoaded;
    SetBoostButton(video);
    if (engine::Text* t = BOOST_LBL.Get()) t->SetText(video ? TEXT_OFFER : TEXT_NO_VIDEO);
}

bool PrepareFightView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::VERSUS);
    return true;
}

void PrepareFightView::OnUseBoostItem() {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    // A disabled button cannot be tapped, but a call from a key or script must not buy a second boost.
    if (GameManager::I()->isUsedBoostItem) return;
    RQ_Interface* ads = RQ_Interface::Current();
    if (!ads) return;
    // The answer comes after this method has returned, and the page may be destroyed by then. The
    // captured Ref is tested before any member is touched through the raw `this`.
    ads->Reward_Show([this, self = engine::Ref<PrepareFightView>(this)](bool watched) {
        if (!watched || !self.Get()) return; // not watched: the offer stays as it was
        GameManager::I()->isUsedBoostItem = true;
        ShowPowered();
    });
}

void PrepareFightView::EnterBattle() {
    PlayMenuSound(MenuSoundIndex::JOIN_GAME);
    GameManager::I()->OnPlay();
}

void PrepareFightView::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    ViewManager::SwitchView(ViewIndex::ChallengesView);
}

void PrepareFightView::ShowPowered() {
    if (engine::Text* t = BOOST_LBL.Get()) t->SetText(TEXT_POWERED);
    SetBoostButton(false);
}

void PrepareFightView::SetBoostButton(bool enabled) {
    if (engine::Button* b = BOOST_BTN.Get()) b->interactable = enabled;
}

void PrepareFightView::DeclareFields(engine::FieldBuilder<PrepareFightView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("BOOST_BTN", &PrepareFightView::BOOST_BTN).Field("BOOST_LBL", &PrepareFightView::BOOST_LBL);
}

} // namespace vaeloria
