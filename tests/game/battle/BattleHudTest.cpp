// The HUD on its own: panel read-outs, the missing-ki warning, banners, the top bar, pause and resume.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineComponents.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleLinks.h"
#include "game/battle/Hub.h"
#include "game/battle/HudTween.h"
#include "game/battle/InGameGUI.h"
#include "game/ui/UIComponents.h"
#include "game/ui/ViewManager.h"

using namespace vaeloria;

namespace {
constexpr int SEC = engine::Time::STEPS_PER_SECOND;

// Runs the HUD in an engine of its own, without a battle around it, and keeps each cue with the
// frame it came in. The member order matters: the engine has to exist before Build() makes the
// HUD's objects. The subscription is made after Build(), so cues raised while building are not
// counted, and the destructor ends it because the lambda holds this.
struct Hud {
    engine::Engine engine;
    engine::LogCapture log;
    InGameGUI* gui = BattleHud::Build();
    std::vector<std::pair<int, BattleCue>> cues;
    int token = BattleLinks::onCue.Subscribe([this](BattleCue c) { cues.push_back({frame, c}); });
    int frame = 0;
    ~Hud() { BattleLinks::onCue.Unsubscribe(token); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.Step();
            // Counted after the engine's step, so a cue raised during the first step is stored
            // with frame 0.
            ++frame;
        }
    }
    int Count(BattleCue c) const {
        int n = 0;
        for (auto& e : cues)
            n += e.second == c;
        return n;
    }
    bool WarningUp() const { return gui->warning_obj->gameObject().activeSelf(); }
    // Frames from now until the warning goes down.
    int FramesUntilWarningOff(int limit = 600) {
        // Steps before it looks, so the smallest result is 1. A warning that is still up after the
        // limit gives -1, which fails the comparison instead of looping for ever.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (!WarningUp()) return i;
        }
        return -1;
    }
};
} // namespace

// The fill is hp / maxHp kept within 0 to 1, while the text shows both numbers as they were given.
struct HpCase {
    int hp, maxHp;
    const char* text;
    float fill;
};
// Text and fill come from different values: the text is the ki alone, the fill is ki / maxKi. A ki
// of 150 out of 300 therefore reads "150%" over a half-full bar.
struct KiCase {
    float ki, maxKi;
    const char* text;
    float fill;
};

TEST(BattleHudTest, PanelReadOuts) {
    Hud h;
    Hub* hub = h.gui->p1Hub.Get();
    const HpCase hpCases[] = {
        {350, 1000, "350/1000", 0.35f},
        {0, 1000, "0/1000", 0.0f},
        {1000, 1000, "1000/1000", 1.0f},
        {1200, 1000, "1200/1000", 1.0f}, // an overheal shows its number but never overfills the bar
        {5, 0, "5/0", 0.0f}, // a fighter without a maximum shows an empty bar, not a division by 0
    };
    // One hub takes the whole table, so each case also has to replace what the case before it left
    // behind.
    for (const HpCase& c : hpCases) {
        hub->SetHp(c.hp, c.maxHp);
        EXPECT_EQ(hub->TXT_HP->text(), c.text);
        EXPECT_EQ(hub->hpText, c.text);
        EXPECT_FLOAT_EQ(hub->IMG_HP->fillAmount, c.fill) << c.text;
    }
    const KiCase kiCases[] = {
        {57.9f, 100, "57%", 0.579f}, // truncated, not rounded
        {0.99f, 100, "0%", 0.0099f},
        {100, 100, "100%", 1.0f},
        {150, 300, "150%", 0.5f}, // the ki value itself, not a ratio
        {std::numeric_limits<float>::quiet_NaN(), 100, "0%", 0.0f},
    };
    for (const KiCase& c : kiCases) {
        hub->SetKi(c.ki, c.maxKi);
        EXPECT_EQ(hub->TXT_KI->text(), c.text);
        // A NaN fill would fail here, because NaN is not within any distance of 0. The last case
        // thus proves that SetKi turns it into an empty bar.
        EXPECT_NEAR(hub->IMG_KI->fillAmount, c.fill, 1e-6f) << c.text;
    }
    hub->SetName("Kael Storm");
    EXPECT_EQ(hub->TXT_NAME->text(), "Kael Storm");
    hub->SetAvatar("kael_ascended");
    EXPECT_EQ(hub->IMG_AVATAR->sprite, "sprites/avatars/kael_ascended.svg");
    // An empty name has to clear the sprite, not build a path with nothing between the folder and
    // ".svg".
    hub->SetAvatar("");
    EXPECT_EQ(hub->IMG_AVATAR->sprite, "");

    // Player 2's bars drain towards the centre of the screen, from the right edge.
    EXPECT_EQ(h.gui->p1Hub->IMG_HP->fillOrigin, 0);
    EXPECT_EQ(h.gui->p2Hub->IMG_HP->fillOrigin, 1);
    EXPECT_EQ(h.gui->p2Hub->IMG_KI->fillOrigin, 1);
}

TEST(BattleHudTest, LostHealthHoldsThenDrainsToTheBar) {
    Hud h;
    h.gui->showTopbar(true, false);
    Hub* hub = h.gui->p1Hub.Get();
    hub->SetHp(1000, 1000);
    // The bar itself falls to 0.6 while the strip for the lost health stays at 1.0, where the bar
    // was before the hit.
    hub->SetHp(600, 1000);
    h.Step(SEC / 2);
    EXPECT_FLOAT_EQ(hub->IMG_HP_LOST->fillAmount, 1.0f) << "held for half a second";
    h.Step(SEC / 4);
    // A quarter of a second takes the strip from 1.0 to 0.8, so it drains 0.8 of the bar per
    // second. The tolerance leaves room for a frame more or less.
    EXPECT_NEAR(hub->IMG_HP_LOST->fillAmount, 0.8f, 0.02f);
    hub->SetHp(500, 1000); // a second hit while draining holds it again
    h.Step(SEC / 2);
    EXPECT_NEAR(hub->IMG_HP_LOST->fillAmount, 0.8f, 0.02f);
    // From 0.8 down to 0.5 at that speed takes 0.375 s, so a full second is more than enough and
    // shows that the strip does not run on below the bar.
    h.Step(SEC);
    EXPECT_FLOAT_EQ(hub->IMG_HP_LOST->fillAmount, 0.5f) << "stops at the bar";
    // The strip stands at 0.5 and the bar jumps to 0.9, so the strip has to be lifted with it at
    // once, without a step in between.
    hub->SetHp(900, 1000);
    EXPECT_FLOAT_EQ(hub->IMG_HP_LOST->fillAmount, 0.9f) << "healing leaves no trail";
}

TEST(BattleHudTest, WarningStaysOneSecondAfterTheLastCall) {
    Hud h;
    h.Step();
    h.gui->warning_mana(true);
    EXPECT_TRUE(h.WarningUp());
    EXPECT_EQ(h.Count(BattleCue::SOUND_WARNING), 1);
    EXPECT_EQ(h.Count(BattleCue::VIBRATE_HARD), 1);
    EXPECT_EQ(h.FramesUntilWarningOff(), SEC);

    // A second warning half-way keeps the box up 1 s after itself.
    h.gui->warning_mana(false);
    h.Step(SEC / 2);
    ASSERT_TRUE(h.WarningUp());
    // Half a second of the first warning is left at this point. If its timer still counted, the
    // box would go down after SEC / 2 frames instead of SEC.
    h.gui->warning_mana(false);
    EXPECT_EQ(h.FramesUntilWarningOff(), SEC) << "not hidden early by the first warning's timer";
    EXPECT_EQ(h.Count(BattleCue::SOUND_WARNING), 1) << "no sound when asked for none";
    EXPECT_EQ(h.Count(BattleCue::VIBRATE_HARD), 3) << "but it always vibrates";
}

TEST(BattleHudTest, WarningReplaysItsPopFromTheStart) {
    Hud h;
    h.gui->warning_mana(false);
    // A few steps move the pop away from 0, otherwise the rewind checked below could not be told
    // from a tween that never ran.
    h.Step(5);
    HudTween* box = h.gui->warning_obj.Get();
    EXPECT_GT(box->progress(), 0.0f);
    h.gui->warning_mana(false);
    EXPECT_FLOAT_EQ(box->progress(), 0.0f);
    EXPECT_TRUE(box->isPlaying());
}

TEST(BattleHudTest, BannerPlaysInForOneSecondOutForOneThenHides) {
    // Both banners keep the same timing, and each gets a fresh HUD so that nothing carries over
    // from the first.
    for (bool fight : {false, true}) {
        Hud h;
        HudTween* banner = (fight ? h.gui->fightImg : h.gui->readyImg).Get();
        EXPECT_FALSE(banner->gameObject().activeSelf());
        fight ? h.gui->ExcuteFightFX() : h.gui->ExcuteReadyFX();
        EXPECT_TRUE(banner->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(banner->progress(), 0.0f);
        h.Step(SEC / 2);
        EXPECT_NEAR(banner->progress(), 0.5f, 1e-4f);
        h.Step(SEC / 2);
        EXPECT_FLOAT_EQ(banner->progress(), 1.0f) << "fully in after 1 s";
        h.Step(SEC / 2);
        EXPECT_NEAR(banner->progress(), 0.5f, 1e-4f) << "on its way out";
        // Stops one frame short of the two seconds, so that the single step after it pins the
        // hiding to its exact frame.
        h.Step(SEC / 2 - 1);
        EXPECT_TRUE(banner->gameObject().activeSelf());
        h.Step();
        EXPECT_FALSE(banner->gameObject().activeSelf()) << "hidden 2 s after it started";
    }
}

TEST(BattleHudTest, TopBarSlidesInOnlyWhenAsked) {
    Hud h;
    HudTween* bar = h.gui->top_bar.Get();
    h.gui->showTopbar(false, false);
    EXPECT_FALSE(h.gui->topbarShown);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->progress(), 0.0f) << "hiding rewinds";
    h.gui->showTopbar(true, true);
    EXPECT_TRUE(h.gui->topbarShown);
    EXPECT_TRUE(h.gui->topbarTweened);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_TRUE(bar->isPlaying());
    h.Step(SEC);
    EXPECT_FLOAT_EQ(bar->progress(), 1.0f);
    // Hiding rewinds the bar from 1 to 0 first, so the 1 read afterwards can only come from the
    // jump.
    h.gui->showTopbar(false, false);
    h.gui->showTopbar(true, false);
    EXPECT_FLOAT_EQ(bar->progress(), 1.0f) << "without the tween it jumps to its end";
    EXPECT_FALSE(bar->isPlaying());
}

TEST(BattleHudTest, PauseButtonIsALargeTargetThatOpensThePauseView) {
    Hud h;
    engine::RegisterEngineComponents();
    RegisterUIComponents();
    ViewManager* views = ViewManager::I();
    views->SwitchViewGroup(ViewGroupIndex::InGameViewGroup);
    h.Step(3);
    // Without a PauseView the press would be refused, as PauseWithoutAPauseViewKeepsTheBattleGoing
    // shows, and the checks below would fail for another reason.
    ASSERT_TRUE(views->HasView(ViewIndex::PauseView));
    auto& ui = h.engine.Service<engine::UISystem>();
    ui.SetScreenSize(1920, 1080);
    // Bar and button are both put up first, so that finding them hidden after the press means
    // something.
    h.gui->showTopbar(true, false);
    h.gui->ActivePause(true);
    engine::Rect r = h.gui->pauseBtn->GetComponent<engine::UIRect>()->screenRect();
    EXPECT_GE(r.width, 110.0f);
    EXPECT_GE(r.height, 110.0f);
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // The press goes through the UI system rather than straight to OnPause(), which also proves
    // that the button can be hit at its centre and is wired to the pause.
    ui.PointerDown(0, centre);
    ui.PointerUp(0, centre);

    EXPECT_TRUE(h.gui->Blur->activeSelf());
    EXPECT_FALSE(h.gui->topbarShown);
    EXPECT_EQ(h.Count(BattleCue::CONTROLS_HIDE), 1);
    EXPECT_EQ(h.Count(BattleCue::SOUND_CLICK), 1);
    EXPECT_EQ(views->currentViewIndex, ViewIndex::PauseView);
    EXPECT_FALSE(h.gui->pauseBtn->activeSelf()) << "no pause button above the pause page";
    h.gui->ActivePause(true); // a freeze ending while paused does not bring it back either
    EXPECT_FALSE(h.gui->pauseBtn->activeSelf());

    h.gui->OnResume();
    EXPECT_TRUE(h.gui->pauseBtn->activeSelf());
    EXPECT_FALSE(h.gui->Blur->activeSelf());
    EXPECT_TRUE(h.gui->topbarShown);
    // Read without a step in between: after a pause the bar is back in place at once and does not
    // slide in again.
    EXPECT_FLOAT_EQ(h.gui->top_bar->progress(), 1.0f);
    EXPECT_EQ(h.Count(BattleCue::CONTROLS_SHOW), 1);
}

TEST(BattleHudTest, PauseWithoutAPauseViewKeepsTheBattleGoing) {
    Hud h;
    h.gui->showTopbar(true, false);
    h.gui->OnPause();
    EXPECT_TRUE(h.log.Contains("[ViewManager] Not found PauseView"));
    EXPECT_FALSE(h.gui->Blur->activeSelf()) << "no blurred screen without a way back";
    EXPECT_TRUE(h.gui->topbarShown);
    // The controls are told to show, so a refused pause does not leave the player without them.
    EXPECT_EQ(h.Count(BattleCue::CONTROLS_SHOW), 1);
}

TEST(BattleHudTest, PauseButtonFollowsCinematicFreezes) {
    Hud h;
    h.gui->ActivePause(true);
    EXPECT_TRUE(h.gui->pauseBtn->activeSelf());
    h.gui->ActivePause(false);
    EXPECT_FALSE(h.gui->pauseBtn->activeSelf());
    EXPECT_FALSE(h.gui->pauseButtonShown);
}
