// The training overlay only reads the fight: a training battle with the overlay shown (by its key, and drawn
// every frame) runs frame for frame as the same battle without it. And what it reads adds up.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RecordingPainter.h"
#include "engine/render/RenderSystem.h"
#include "game/battle/BattleResult.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/battle/TrainingOverlay.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterControl.h"
#include "game/sim/BattleSimulation.h"
#include "game/ui/GameManager.h"
#include "game/ui/screens/PauseView.h"
#include "tests/game/ui/MenuGame.h"

namespace {
using namespace vaeloria;

// What one run of Fight leaves behind for comparison. The boxes are summed over the frames, so
// boxesDrawn is not a number of separate boxes, and combo is the one reported in the last frame
// the overlay was shown.
struct FightRun {
    std::vector<uint64_t> hashes;
    bool shown = false;
    int boxesDrawn = 0;
    TrainingOverlay::Combo combo;
    int p2Damage = 0; // damage the opponent took while the overlay looked (training keeps its health)
};

void Key(engine::InputSystem& input, SDL_Scancode key, bool down) {
    // The braces zero the whole event, so fields not set here are not left with random values.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    input.HandleEvent(e);
}

// Both runs use the same choice, the same 4242 and the same render call each frame, so the F1
// press is the only difference between them and any difference in the hashes comes from the
// overlay.
FightRun Fight(bool withOverlay) {
    BattleChoice choice;
    choice.p1 = 11000000;
    choice.p2 = 12000000;
    choice.mode = GameMode::TRAINING;
    choice.autopilot = true;
    choice.pilotLevel = 15;
    BattleSimulation sim(choice, 4242);
    engine::RecordingPainter painter;
    auto& render = sim.engine().Service<engine::RenderSystem>();
    render.SetPainter(&painter);
    auto& input = sim.engine().Service<engine::InputSystem>();
    FightRun run;
    // -1 means the overlay has not been seen yet. The first frame that shows it stores the damage
    // so far, and later frames subtract that: 120 at first and 200 now would give 80.
    int p2AtToggle = -1;
    for (int frame = 0; frame < 1500 && sim.Step(); ++frame) {
        // Step has already run in the loop condition, so the key goes down after frame 400's step
        // and comes up after the next one, which leaves it held for one whole step.
        if (withOverlay && frame == 400) Key(input, SDL_SCANCODE_F1, true);
        if (withOverlay && frame == 401) Key(input, SDL_SCANCODE_F1, false);
        painter.Clear();
        sim.engine().Render();
        // Hashed after the render, so a change made while drawing is caught as well.
        if (frame % 10 == 0) run.hashes.push_back(HashWorldState());
        // Looked up in each frame because it can be null, and the loop must go on without it.
        auto* overlay = engine::FindObjectOfType<TrainingOverlay>();
        if (overlay && overlay->shown()) {
            run.shown = true;
            run.boxesDrawn += int(painter.OfKind(engine::RecordingPainter::Kind::GEOMETRY).size());
            run.combo = overlay->lastCombo();
            if (auto* m = InGameManager::Live())
                if (auto* npc = dynamic_cast<FighterControl*>(m->npcP2.Get())) {
                    if (p2AtToggle < 0) p2AtToggle = npc->damageTaken;
                    run.p2Damage = npc->damageTaken - p2AtToggle;
                }
        }
    }
    return run;
}
} // namespace

TEST(TrainingOverlayTest, ShowingTheOverlayChangesNothingInTheFight) {
    FightRun plain = Fight(false);
    FightRun shown = Fight(true);
    EXPECT_FALSE(plain.shown);
    // An ASSERT, because if the overlay never appeared, the equal hashes below would prove
    // nothing.
    ASSERT_TRUE(shown.shown) << "F1 shows the overlay in training";
    EXPECT_GT(shown.boxesDrawn, 0) << "the fighters' boxes are drawn while it shows";
    // Comparing the vectors also compares their lengths, so a fight that ended much earlier in one
    // run fails too.
    EXPECT_EQ(plain.hashes, shown.hashes);
    // The pilot lands hits on the passive opponent: the last combo is some of what it took.
    EXPECT_GT(shown.combo.hits, 0);
    EXPECT_GT(shown.combo.damage, 0);
    EXPECT_LE(shown.combo.damage, shown.p2Damage);
}

// The vertical letter comes before the horizontal one, so up and right reads "UR". Buttons follow,
// joined by plus signs, and no input at all reads "-".
TEST(TrainingOverlayTest, InputsReadAsTheStripShowsThem) {
    struct Case {
        ReplayInput in;
        const char* label;
    } cases[] = {
        {{0, 0, 0}, "-"},
        {{0.7071f, 0.7071f, 0}, "UR"},
        {{-1, 0, ReplayInput::ATK}, "L+ATK"},
        {{0, -1, ReplayInput::BLOCK | ReplayInput::CHARGE}, "D+BLK+CHG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrainingOverlay::InputLabel(c.in), c.label);
    EXPECT_STREQ(TrainingOverlay::StateLabel(int(StateID::KI_BEAM_STATE)), "KI BEAM");
    EXPECT_STREQ(TrainingOverlay::StateLabel(int(StateID::DASH_STATE)), "DASH");
}

// The pause page covers the fight: the overlay's numbers and its button must not sit over the page, and
// both come back on resume.
TEST(TrainingOverlayTest, ThePausePageHidesTheOverlayUntilResumed) {
    vaeloria::testing::MenuGame g;
    GameManager* gm = GameManager::I();
    // The choices are set before OnPlay, which starts the battle from them.
    gm->gameMode = GameMode::TRAINING;
    gm->player_id = 11000000;
    gm->npc_id = 12000000;
    gm->map_id = 2;
    ASSERT_TRUE(gm->OnPlay());
    // Polled from the first frame, when there may be no live battle yet, so the null check comes
    // first.
    auto released = [] {
        InGameManager* m = InGameManager::Live();
        return m && m->fightersReleased();
    };
    // At most 1200 frames, or 20 seconds of game time, for the fight to load and begin.
    ASSERT_TRUE(g.StepUntil(released, 60 * 20));
    auto* overlay = engine::FindObjectOfType<TrainingOverlay>();
    ASSERT_NE(overlay, nullptr);
    overlay->SetShown(true);
    g.Step();
    engine::GameObject* button = engine::GameObject::Find("BTN_TRAINING_OVERLAY");
    engine::GameObject* numbers = engine::GameObject::Find("TXT_FRAME");
    ASSERT_TRUE(button && numbers);
    // Both must be visible first, or the checks for hidden objects below could pass without the
    // pause doing anything. The same two pointers are used to the end of the test.
    ASSERT_TRUE(button->activeInHierarchy() && numbers->activeInHierarchy());

    InGameGUI::I()->OnPause();
    // The page need not open at once, so up to 60 frames are allowed, and one more step lets the
    // overlay react to it.
    ASSERT_TRUE(g.StepUntil([] { return vaeloria::testing::MenuGame::Shown() == ViewIndex::PauseView; }, 60));
    g.Step();
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_FALSE(numbers->activeInHierarchy());

    g.ViewOf<PauseView>(ViewIndex::PauseView)->OnResume();
    g.Step(2);
    EXPECT_TRUE(button->activeInHierarchy());
    EXPECT_TRUE(numbers->activeInHierarchy());
    // The pause hides the overlay's objects but must not turn the overlay off, or it would not
    // come back by itself.
    EXPECT_TRUE(overlay->shown());
}
