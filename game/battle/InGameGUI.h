#pragma once
// The battle HUD: the top bar with both fighters' panels, the ready and fight banners of the opening, the
// pause button, the missing-ki warning and the end-of-battle sequence (end-of-fight banner, KO banner,
// camera turns, hand-over to the reward view). The widgets are built by BuildBattleHud; every operation
// tolerates a missing widget, so fighters can run without a HUD on screen.
//
// End sequence (ActEndFight), t = the loser's death:
//   camera on the loser, end-of-fight banner | loser landed (startShowDeadOne): banner off, +1 s KO banner
//   (0.2 s scale-in, KO sound, loser dead-coloured) | +2 s KO off, camera on the winner | winner on the
//   ground (startShowDeadTwo): +1 s music fades, +0.5 s interstitial, +0.5 s reward view and blur.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class Hub;
class HudTween;

class InGameGUI : public SingletonMono<InGameGUI> {
public:
    static constexpr float BANNER_HALF_SECONDS = 1.0f; // a banner plays in for 1 s and out for 1 s
    static constexpr float WARNING_SECONDS = 1.0f;     // the warning stays 1 s after the last call
    static constexpr float KO_SCALE_SECONDS = 0.2f;

    engine::Ref<Hub> p1Hub;
    engine::Ref<Hub> p2Hub;
    engine::Ref<HudTween> readyImg;
    engine::Ref<HudTween> fightImg;
    engine::Ref<engine::Transform> ko;
    engine::Ref<engine::GameObject> end_fight;
    engine::Ref<engine::GameObject> pauseBtn;
    engine::Ref<engine::GameObject> Blur;
    bool startShowDeadOne = false; // the loser has landed and shows its dead pose
    bool startShowDeadTwo = false; // the winner stands on the ground in its win state
    engine::Ref<HudTween> warning_obj;
    engine::Ref<HudTween> top_bar;

    // Whether the pause button is meant to be on screen (mirrors pauseBtn).
    bool pauseButtonShown = true;
    // The pause page is up: the button stays hidden whatever ActivePause asks until OnResume.
    bool paused = false;
    // Set by the first ActEndFight of the battle, with its outcome.
    bool endFightStarted = false;
    bool playerWon = false;

    InGameGUI();

    // Hiding rewinds the bar's tween; showing with `ontween` plays the slide-in, without it jumps to the end.
    void showTopbar(bool isShow, bool ontween);
    // What the last showTopbar asked for: shown, and shown with the slide-in.
    bool topbarShown = true;
    bool topbarTweened = false;
    void ExcuteReadyFX();
    void ExcuteFightFX();
    // The pause button: blur, HUD and controls away, then the pause view (which pauses the battle).
    void OnPause();
    // The device's back key (Escape, a pad's back button) pauses the fight whenever the pause button could.
    void Update() override;
    int64_t _resumedAt = -1; // frame of the last OnResume
    // Back from the pause view.
    void OnResume();
    // Shows or hides the pause button (hidden during cinematic freezes).
    void ActivePause(bool active);
    // Starts the end sequence; a second call while one runs is ignored (both fighters down together).
    void ActEndFight(bool isPlayerWin);
    bool endSequenceRunning() const { return endFightStarted; }
    // The missing-ki warning: up for WARNING_SECONDS after the last call; always vibrates, sounds if asked.
    void warning_mana(bool onSound);
    void warning_off();

private:
    engine::Routine BannerFX(engine::Ref<HudTween> banner);
    engine::Routine ActPlayerWin();
    engine::Routine ActNPCWin();
    engine::Routine WinSequence(bool isPlayerWin);
};

} // namespace vaeloria
