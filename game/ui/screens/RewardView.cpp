/*
 * Shows the result of a battle and carries a win through to payment and exit. Setup fixes the
 * reward and the set of buttons. A plain claim goes straight to getCoins, while a doubled one
 * first waits for the video and passes through x2Effect; both then share the credit, the progress
 * step and the delayed ChangeScene. isGetting blocks a second claim while one is running, and
 * credited guards the payment itself. The loss buttons skip all of this and leave or reload at
 * once.
 */
#include "game/ui/screens/RewardView.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIRect.h"
#include "game/data/DataManager.h"
#include "game/data/Replay.h"
#include "game/modes/TournamentManager.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/BattleExits.h"
#include "game/ui/CollectingManager.h"
#include "game/ui/DialogIndex.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/PauseView.h"

namespace vaeloria {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
// Local x of a button's rect; y kept.
void PlaceX(const engine::Ref<engine::GameObject>& go, float x) {
    engine::GameObject* g = go.Get();
    engine::UIRect* r = g ? g->GetComponent<engine::UIRect>() : nullptr;
    if (!r) return;
    engine::Vector2 p = r->anchoredPosition();
    r->SetAnchoredPosition(engine::Vector2{x, p.y});
}
// The replay button: shown when there is a replay to keep, with `label` on it, usable until it kept one.
void ShowSaveReplay(engine::GameObject* button, bool shown, const char* label) {
    if (!button) return;
    button->SetActive(shown);
    if (auto* t = button->GetComponentInChildren<engine::Text>(true)) t->SetText(label);
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = true;
}
} // namespace

RewardView::RewardView() {
    Handle("OnClaim", [this] { OnClaim(); });
    Handle("OnClaimX2", [this] { OnClaimX2(); });
    Handle("OnReplay", [this] { OnReplay(); });
    Handle("OnSaveReplay", [this] { OnSaveReplay(); });
    Handle("OnMainMenu", [this] { OnMainMenu(); });
    Handle("OnEndTournament", [this] { OnEndTournament(); });
}

std::string RewardView::RewardText(int amount, bool doubled) {
    return std::string(doubled ? "You reward \n" : "Your Reward \n") + "<sprite=0><color=#FFF600>" +
           std::to_string(amount) + "</color>";
}

// Versus, and a number that matches no listed mode, both end at the versus page. Training differs
// from MenuViewFor here: a win leaves for the main menu.
ViewIndex RewardView::WinViewFor(int gameMode) {
    switch (GameMode(gameMode)) {
    case GameMode::CHALLENGES:
        return ViewIndex::ChallengesView;
    case GameMode::TOURNAMENT:
        return ViewIndex::TournamentView;
    case GameMode::BOSS:
        return ViewIndex::BossView;
    case GameMode::TRAINING:
        return ViewIndex::MenuView;
    case GameMode::VERSUS:
        break;
    }
    return ViewIndex::VersusView;
}

ViewIndex RewardView::MenuViewFor(int gameMode) {
    // The loss page's MENU goes where the pause page's exit goes (training back to the versus page).
    return PauseView::ExitViewFor(gameMode);
}

void RewardView::Setup(std::shared_ptr<ViewParams>) {
    GameManager* gm = GameManager::I();
    DataManager* data = DataManager::I();
    // Both flags are reset on each setup, so a page object that is shown again can pay its new
    // battle.
    isGetting = false;
    credited = false;
    Show(CoinTaget, false);
    Show(X2, false);
    SetText(TOTAL_COIN, MenuBalanceText());
    ShowSaveReplay(BTN_SAVE_REPLAY.Get(), ReplayDeck::last() != nullptr, "SAVE REPLAY");

    // Logged as the page is set up, so a tournament result counts whether or not a reward is
    // claimed afterwards.
    if (gm->gameMode == GameMode::TOURNAMENT) data->UpdatePlayLog(gm->isWin);
    int round = TournamentManager::I() ? TournamentManager::I()->GetCurrentRound() : 0;
    if (gm->gameMode == GameMode::TOURNAMENT && (round < 0 || round > 2))
        Kroni = 0; // past the final: nothing left to pay
    else
        Kroni = data->BattleReward(gm->gameMode, gm->gameDiff, round, false);

    // Each branch sets all five claim and exit buttons, because the objects keep the state of an
    // earlier showing.
    if (!gm->isWin) {
        PlayMenuSound(MenuSoundIndex::LOSE);
        SetText(LBL_TITLE, "You Lose");
        SetText(LBL_REWARD, "Power up and try again!");
        Show(BTN_CLAIM, false);
        Show(BTN_CLAIM_X2, false);
        bool tournament = gm->gameMode == GameMode::TOURNAMENT;
        Show(BTN_END_TOURNAMENT, tournament);
        Show(BTN_REPLAY, !tournament);
        Show(BTN_MAIN_MENU, !tournament);
        return;
    }

    PlayMenuSound(MenuSoundIndex::WIN);
    data->CountRatingWin(gm->ShowRating);
    SetText(LBL_TITLE, "You Win");
    SetText(LBL_REWARD, RewardText(Kroni, false));
    Show(BTN_END_TOURNAMENT, false);
    Show(BTN_REPLAY, false);
    Show(BTN_MAIN_MENU, false);
    Show(BTN_CLAIM, true);
    RQ_Interface* ads = RQ_Interface::Current();
    bool video = ads && ads->RewardLoaded && ads->canRewardView();
    Show(BTN_CLAIM_X2, video);
    // The position is written in both cases, so a claim button moved aside by an earlier offer
    // returns to 0 when there is no video.
    PlaceX(BTN_CLAIM, video ? CLAIM_X_WITH_VIDEO : 0.0f);
}

void RewardView::OnClaim() {
    if (isGetting) return;
    isGetting = true;
    PlayMenuSound(MenuSoundIndex::CLICK);
    getCoins();
}

// isGetting is set before the video starts, so neither claim button acts while it plays. A video
// not watched to the end clears it again; a watched one leaves it set for the rest of the claim.
// With the delays in the header, the credit comes 0.5 + 1.0 = 1.5 seconds after the video and the
// exit 2 seconds later.
void RewardView::OnClaimX2() {
    if (isGetting) return;
    RQ_Interface* ads = RQ_Interface::Current();
    if (!ads) return;
    isGetting = true;
    ads->Reward_Show([this, self = engine::Ref<RewardView>(this)](bool watched) {
        if (!self.Get()) return; // the page is gone
        if (!watched) {
            isGetting = false; // both buttons usable again
            return;
        }
        Invoke("x2Effect", X2_DELAY, [this] { x2Effect(); });
    });
}

void RewardView::x2Effect() {
    PlayMenuSound(MenuSoundIndex::X2);
    Show(X2, true);
    // Changes the amount itself, not just the text: 200 becomes 400, and getCoins later credits
    // and animates that value. Running this step twice would double it again.
    Kroni *= 2;
    SetText(LBL_REWARD, RewardText(Kroni, true));
    Invoke("getCoins", GET_COINS_DELAY, [this] { getCoins(); });
}

// The common end of both claim paths. The flag goes up before the credit, so a second call returns
// without paying, advancing progress or scheduling another exit. Money and progress change before
// any effect starts, so they do not depend on the animation finishing.
void RewardView::getCoins() {
    if (credited) return;
    credited = true;
    DataManager::I()->AddKroni(Kroni);
    AdvanceProgress(); // with the credit, in the same save: closing the game now cannot pay the step twice
    Show(CoinTaget, true);
    if (CollectingManager* fx = EffectManager.Get()) {
        fx->getCoin(Kroni);
    } else {
        // No coin effect on this page: the balance shows the credit at once.
        SetText(TOTAL_COIN, MenuBalanceText());
    }
    Invoke("ChangeScene", CHANGE_SCENE_DELAY, [this] { ChangeScene(); });
}

// Called only from getCoins, so a win moves the mode forward when it is claimed, not when the page
// opens. Versus and training have no progress to move.
void RewardView::AdvanceProgress() {
    switch (GameManager::I()->gameMode) {
    case GameMode::CHALLENGES:
        DataManager::I()->UpdateChallenges();
        break;
    case GameMode::BOSS:
        DataManager::I()->LoadNewBoss();
        break;
    case GameMode::TOURNAMENT:
        TournamentManager::I()->FinishRound(); // the bracket advances; written at the end of the frame
        break;
    case GameMode::VERSUS:
    case GameMode::TRAINING:
        break;
    }
}

// The destination is set in GameManager before the scene changes. The exit hook may be empty, in
// which case the call is skipped.
void RewardView::ChangeScene() {
    Show(CoinTaget, false);
    Show(X2, false);
    GameManager* gm = GameManager::I();
    gm->ClearToMenu(WinViewFor(int(gm->gameMode)));
    if (BattleExits::changeScene) BattleExits::changeScene();
}

void RewardView::OnMainMenu() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameManager* gm = GameManager::I();
    gm->ClearToMenu(MenuViewFor(int(gm->gameMode)));
    if (BattleExits::changeScene) BattleExits::changeScene();
}

// A rematch reloads the scene instead of changing it, after the match state has been reset.
void RewardView::OnReplay() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameManager::I()->ResetNewMatch();
    if (BattleExits::reloadScene) BattleExits::reloadScene();
}

// Ends the tournament before leaving, so the tournament page is not opened on the run that was
// just lost.
void RewardView::OnEndTournament() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    if (TournamentManager* t = TournamentManager::I()) t->EndTournament();
    GameManager::I()->ClearToMenu(ViewIndex::TournamentView);
    if (BattleExits::changeScene) BattleExits::changeScene();
}

// A failed save reports the reason and returns with the button still usable, so the player can try
// again.
void RewardView::OnSaveReplay() {
    const Replay* replay = ReplayDeck::last();
    if (!replay) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    std::string path, error;
    if (!ReplayList::Add(*replay, path, error)) {
        engine::Log::Error("[RewardView] " + error);
        DialogManager::Show(DialogIndex::MessageDialog,
                            std::make_shared<MessageDialogParams>("Replay", error));
        return;
    }
    engine::Log::Info("[RewardView] replay saved to " + path);
    // ShowSaveReplay makes the button usable again each time it is called, so the disabling has to
    // come after it.
    ShowSaveReplay(BTN_SAVE_REPLAY.Get(), true, "SAVED");
    if (auto* b = BTN_SAVE_REPLAY.Get() ? BTN_SAVE_REPLAY->GetComponent<engine::Button>() : nullptr)
        b->interactable = false; // kept once
}

// Kroni, isGetting and credited are left out on purpose of being per-battle state: Setup gives
// them their values.
void RewardView::DeclareFields(engine::FieldBuilder<RewardView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("LBL_TITLE", &RewardView::LBL_TITLE)
        .Field("LBL_REWARD", &RewardView::LBL_REWARD)
        .Field("TOTAL_COIN", &RewardView::TOTAL_COIN)
        .Field("BTN_CLAIM", &RewardView::BTN_CLAIM)
        .Field("BTN_CLAIM_X2", &RewardView::BTN_CLAIM_X2)
        .Field("BTN_END_TOURNAMENT", &RewardView::BTN_END_TOURNAMENT)
        .Field("BTN_REPLAY", &RewardView::BTN_REPLAY)
        .Field("BTN_MAIN_MENU", &RewardView::BTN_MAIN_MENU)
        .Field("BTN_SAVE_REPLAY", &RewardView::BTN_SAVE_REPLAY)
        .Field("CoinTaget", &RewardView::CoinTaget)
        .Field("X2", &RewardView::X2)
        .Field("EffectManager", &RewardView::EffectManager);
}

} // namespace vaeloria
