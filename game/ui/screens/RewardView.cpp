#include "game/ui/screens/RewardView.h"

#include "engine/assets/FieldSet.h"
#include "game/ui/BattleExits.h"
#include "game/ui/GameManager.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/PauseView.h"

namespace vaeloria {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
} // namespace

RewardView::RewardView() {
    Handle("OnMainMenu", [this] { OnMainMenu(); });
    Handle("OnReplay", [this] { OnReplay(); });
    for (const char* later : {"OnClaim", "OnClaimX2", "OnEndTournament"})
        Handle(later, [] { PlayMenuSound(MenuSoundIndex::CLICK); });
}

void RewardView::Setup(std::shared_ptr<ViewParams>) {
    bool win = GameManager::I()->isWin;
    if (engine::Text* t = LBL_TITLE.Get()) t->SetText(win ? "You Win" : "You Lose");
    if (engine::Text* t = LBL_REWARD.Get()) t->SetText(win ? "Well fought!" : "Power up and try again!");
    if (engine::Text* t = TOTAL_COIN.Get()) t->SetText(MenuBalanceText());
    Show(BTN_CLAIM, false);
    Show(BTN_CLAIM_X2, false);
    Show(BTN_END_TOURNAMENT, false);
    Show(BTN_REPLAY, true);
    Show(BTN_MAIN_MENU, true);
}

void RewardView::OnMainMenu() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameManager* gm = GameManager::I();
    gm->ClearToMenu(PauseView::ExitViewFor(int(gm->gameMode)));
    if (BattleExits::changeScene) BattleExits::changeScene();
}

void RewardView::OnReplay() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameManager::I()->ResetNewMatch();
    if (BattleExits::reloadScene) BattleExits::reloadScene();
}

void RewardView::DeclareFields(engine::FieldBuilder<RewardView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("LBL_TITLE", &RewardView::LBL_TITLE)
        .Field("LBL_REWARD", &RewardView::LBL_REWARD)
        .Field("TOTAL_COIN", &RewardView::TOTAL_COIN)
        .Field("BTN_CLAIM", &RewardView::BTN_CLAIM)
        .Field("BTN_CLAIM_X2", &RewardView::BTN_CLAIM_X2)
        .Field("BTN_END_TOURNAMENT", &RewardView::BTN_END_TOURNAMENT)
        .Field("BTN_REPLAY", &RewardView::BTN_REPLAY)
        .Field("BTN_MAIN_MENU", &RewardView::BTN_MAIN_MENU);
}

} // namespace vaeloria
