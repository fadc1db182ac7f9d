// Shipped battles, headless: what the HUD and the touch controls do around a cinematic cut-in (a special
// skill's close-up on its caster).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/widgets/CanvasGroup.h"
#include "game/battle/InGameGUI.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/sim/StagedBattle.h"

using namespace vaeloria;

namespace {

struct CutIn {
    engine::Engine engine;
    engine::LogCapture log;
    std::unique_ptr<StagedBattle> battle;
    bool ready = false;

    CutIn() {
        StagedBattle::Options options; // Kael: a special skill with a close-up
        options.assetRoot = std::string(VAELORIA_SOURCE_DIR) + "/assets";
        battle = std::make_unique<StagedBattle>(engine, options);
        ready = battle->ok() && battle->ReachFight(60 * 15);
    }
    float ControlsAlpha() const {
        engine::CanvasGroup* g = InputGUIHandle::I()->panelGroup.Get();
        return g ? g->alpha : -1;
    }
    // Starts the player's special and steps into its close-up.
    void StartSpecial() {
        BaseCharacter* p = battle->player();
        p->SetKI(p->maxKI.Get());
        p->ChangeState(StateID::SPECIAL_SKILL_STATE, nullptr);
        engine.StepFrames(10);
    }
    void StepUntilStateLeft(StateID id, int max = 60 * 10) {
        for (int i = 0; i < max && battle->player()->currentStateID() == id; ++i)
            engine.Step();
    }
};

// The close-up hides the top bar and the controls (a panel gone transparent takes no touches), and both come
// back when the caster lets go of the camera.
TEST(CutInHudTest, ACloseUpHidesTheControlsAndTheTopBarUntilItEnds) {
    CutIn c;
    ASSERT_TRUE(c.ready);
    ASSERT_FLOAT_EQ(c.ControlsAlpha(), 1);
    c.StartSpecial();
    ASSERT_EQ(c.battle->player()->currentStateID(), StateID::SPECIAL_SKILL_STATE);
    EXPECT_FALSE(InGameGUI::I()->topbarShown);
    EXPECT_FLOAT_EQ(c.ControlsAlpha(), 0);

    c.StepUntilStateLeft(StateID::SPECIAL_SKILL_STATE);
    c.engine.StepFrames(30); // the panel's entrance
    EXPECT_TRUE(InGameGUI::I()->topbarShown);
    EXPECT_FLOAT_EQ(c.ControlsAlpha(), 1);
}

// A knock-out that lands while a close-up runs: the close-up's end must not bring the HUD back over the
// knock-out's sequence.
TEST(CutInHudTest, ACloseUpEndingAfterTheKnockOutLeavesTheHudAway) {
    CutIn c;
    ASSERT_TRUE(c.ready);
    c.StartSpecial();
    c.battle->npc()->SetHP(0);
    ASSERT_TRUE(InGameGUI::I()->endSequenceRunning());
    c.StepUntilStateLeft(StateID::SPECIAL_SKILL_STATE);
    for (int i = 0; i < 60 * 3; ++i) {
        c.engine.Step();
        ASSERT_FALSE(InGameGUI::I()->topbarShown) << "frame " << i;
        ASSERT_LT(c.ControlsAlpha(), 0.01f) << "frame " << i;
    }
}

} // namespace
