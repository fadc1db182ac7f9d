#include "game/battle/InGameGUI.h"

#include "game/data/Replay.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/battle/BattleLinks.h"
#include "game/battle/HudTween.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/BaseCharacter.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

using engine::WaitSeconds;
using engine::WaitUntil;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}
} // namespace

InGameGUI::InGameGUI() {
    RegisterMessage("warning_off", [this](const engine::MessageArg&) { warning_off(); });
}

void InGameGUI::showTopbar(bool isShow, bool ontween) {
    topbarShown = isShow;
    topbarTweened = isShow && ontween;
    HudTween* bar = top_bar.Get();
    if (!bar) return;
    if (!isShow) {
        bar->Rewind();
        bar->gameObject().SetActive(false);
        return;
    }
    bar->gameObject().SetActive(true);
    if (ontween)
        bar->PlayForward();
    else
        bar->GotoEnd();
}

void InGameGUI::ExcuteReadyFX() {
    StartCoroutine(BannerFX(readyImg), "ReadyFX");
}
void InGameGUI::ExcuteFightFX() {
    StartCoroutine(BannerFX(fightImg), "FightFX");
}

engine::Routine InGameGUI::BannerFX(engine::Ref<HudTween> banner) {
    if (HudTween* b = banner.Get()) {
        b->gameObject().SetActive(true);
        b->Rewind();
        b->PlayForward();
    }
    co_await WaitSeconds(BANNER_HALF_SECONDS);
    if (HudTween* b = banner.Get()) b->PlayBackwards();
    co_await WaitSeconds(BANNER_HALF_SECONDS);
    if (HudTween* b = banner.Get()) b->gameObject().SetActive(false);
}

void InGameGUI::OnPause() {
    // The button would otherwise float above the pause page; it comes back with the HUD on resume.
    paused = true;
    SetActive(pauseBtn, false);
    SetActive(Blur, true);
    showTopbar(false, false);
    BattleLinks::ShowControl(false);
    BattleLinks::PlayMenuSound(BattleCue::SOUND_CLICK);
    ViewManager::SwitchView(ViewIndex::PauseView);
    // Without a pause view in the loaded group nothing would ever bring the HUD back: keep playing.
    if (!ViewManager::I()->HasView(ViewIndex::PauseView)) OnResume();
}

void InGameGUI::Update() {
    // The press that resumed from the pause page this frame must not pause again.
    if (paused || _resumedAt == engine::Time::frameCount || !MenuNavigation::BackKeyDown()) return;
    engine::GameObject* button = pauseBtn.Get();
    if (button && button->activeInHierarchy()) OnPause();
}

void InGameGUI::OnResume() {
    paused = false;
    _resumedAt = engine::Time::frameCount;
    SetActive(pauseBtn, pauseButtonShown);
    SetActive(Blur, false);
    showTopbar(true, false);
    BattleLinks::ShowControl(true);
}

void InGameGUI::ActivePause(bool active) {
    if (endFightStarted) active = false;       // a cut-in ending after the KO must not bring pausing back
    if (ReplayDeck::playing()) active = false; // a replay pauses with its own controls, not the battle's
    pauseButtonShown = active;
    SetActive(pauseBtn, active && !paused);
}

void InGameGUI::ActEndFight(bool isPlayerWin) {
    if (endFightStarted) return;
    endFightStarted = true;
    playerWon = isPlayerWin;
    startShowDeadOne = startShowDeadTwo = false;
    showTopbar(false, false);
    BattleLinks::ShowControl(false);
    ActivePause(false); // nothing to pause any more; the reward view follows
    if (isPlayerWin)
        StartCoroutine(ActPlayerWin(), "ActPlayerWin");
    else
        StartCoroutine(ActNPCWin(), "ActNPCWin");
}

engine::Routine InGameGUI::ActPlayerWin() {
    co_await WinSequence(true);
}
engine::Routine InGameGUI::ActNPCWin() {
    co_await WinSequence(false);
}

engine::Routine InGameGUI::WinSequence(bool isPlayerWin) {
    InGameManager* manager = InGameManager::I();
    // The camera first shows the loser (player 2 when the player wins).
    BattleLinks::ShowEndGame(*manager, !isPlayerWin);
    SetActive(end_fight, true);

    co_await WaitUntil([this] { return startShowDeadOne; });
    SetActive(end_fight, false);
    co_await WaitSeconds(1.0f);

    if (engine::Transform* k = ko.Get()) {
        k->gameObject().SetActive(true);
        k->localScale = {2.2f, 2.2f, 1.0f}; // slams down onto the screen
        engine::Tween::Scale(*k, {1, 1, 1}, KO_SCALE_SECONDS).SetEase(engine::Ease::OUT_BACK);
    }
    BattleLinks::PlayMenuSound(BattleCue::SOUND_KO);
    if (BaseCharacter* loser = (isPlayerWin ? manager->npcP2 : manager->playerP1).Get()) loser->OnDeadColor();
    co_await WaitSeconds(2.0f);

    if (engine::Transform* k = ko.Get()) k->gameObject().SetActive(false);
    BattleLinks::ShowEndGame(*manager, isPlayerWin);

    co_await WaitUntil([this] { return startShowDeadTwo; });
    co_await WaitSeconds(1.0f);
    BattleLinks::FadeOutMusic();
    co_await WaitSeconds(0.5f);
    BattleLinks::ShowInterstitial();
    co_await WaitSeconds(0.5f);
    ViewManager::SwitchView(ViewIndex::RewardView);
    SetActive(Blur, true);
}

void InGameGUI::warning_mana(bool onSound) {
    // Re-arming on every call keeps the box up 1 s after the last warning.
    CancelInvoke("warning_off");
    Invoke("warning_off", WARNING_SECONDS);
    HudTween* box = warning_obj.Get();
    if (box) {
        box->Rewind();
        box->gameObject().SetActive(true);
    }
    if (onSound) BattleLinks::PlayMenuSound(BattleCue::SOUND_WARNING);
    BattleLinks::VibrateHard();
    if (box) box->PlayForward();
}

void InGameGUI::warning_off() {
    if (HudTween* box = warning_obj.Get()) box->gameObject().SetActive(false);
}

} // namespace vaeloria
