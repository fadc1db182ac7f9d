// Frames of the special moves and a transformation in a real battle (stage, both fighters, HUD), for the
// eye. Runs only with VAELORIA_SHOTS=<folder>, under a display (xvfb-run); otherwise skipped. For each kind
// of special projectile: the cut-in, then the projectile at work on the opponent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/SdlWindow.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"
#include "game/sim/StagedBattle.h"

using namespace vaeloria;

namespace {

// One staged battle with a hidden window to draw it. The engine is declared before the battle
// because the battle is built on it and has to be destroyed first.
struct SpecialShots {
    engine::Engine engine;
    std::unique_ptr<StagedBattle> battle;
    engine::SdlWindow window;
    std::string dir;
    bool ready = false;

    // Each failed step returns early and leaves ready false. The window is attached before the
    // battle is run forward, which may take up to 900 frames, 15 s of game time, to reach the
    // fight.
    SpecialShots(const char* folder, int player, int npc) : dir(folder) {
        StagedBattle::Options options;
        options.player = player;
        options.npc = npc;
        options.assetRoot = std::string(VAELORIA_SOURCE_DIR) + "/assets";
        battle = std::make_unique<StagedBattle>(engine, options);
        if (!battle->ok()) return;
        engine::SdlWindow::Options opt;
        opt.width = 1280;
        opt.height = 720;
        opt.offscreen = true;
        opt.hidden = true;
        if (!window.Create(opt)) return;
        battle->AttachWindow(window);
        ready = battle->ReachFight(60 * 15);
    }
    // Draws the battle as it stands without stepping it, so taking a picture does not shift the
    // timing of the next one. The frame is saved before Present, since a presented back buffer
    // need not keep its contents.
    void Shot(const std::string& name) {
        window.BeginFrame(engine::Color::Black());
        engine.Render();
        EXPECT_TRUE(
            window.SaveScreenshot((std::filesystem::path(dir) / ("special_" + name + ".png")).string()));
        window.Present();
    }
    PlayerControl* P() { return dynamic_cast<PlayerControl*>(InGameManager::I()->playerP1.Get()); }
    NpcControl* N() { return dynamic_cast<NpcControl*>(InGameManager::I()->npcP2.Get()); }
};

TEST(SpecialShotsTest, ShotsWhenAsked) {
    const char* dir = std::getenv("VAELORIA_SHOTS");
    if (!dir) GTEST_SKIP() << "set VAELORIA_SHOTS to a folder to take the special move pictures";
    struct Case {
        const char* name;
        int fighter;
        float cutIn, atWork; // seconds into the move
    };
    const Case cases[] = {
        {"energy_ball", 11000000, 0.9f, 2.1f},      {"energy_shot", 11100000, 0.9f, 2.0f},
        {"energy_ball_3", 11200000, 1.1f, 2.3f},    {"orbiloop", 12000000, 0.9f, 2.2f},
        {"self_destruction", 12100000, 0.9f, 2.0f}, {"spindara", 14000000, 0.9f, 2.3f},
        {"dark_ball", 17000000, 0.9f, 2.4f},        {"ki_ghost", 19000000, 1.1f, 2.5f},
        {"dragon_punch", 21000000, 0.9f, 1.9f},     {"combo_rush", 15000000, 0.2f, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new battle for each move keeps leftover projectiles and damage out of the next
        // pictures.
        SpecialShots s(dir, c.fighter, 16000000);
        if (!s.window.isOpen()) GTEST_SKIP() << "no renderer";
        ASSERT_TRUE(s.ready);
        PlayerControl* p = s.P();
        NpcControl* n = s.N();
        // This move is shown with the fighters 120 units apart instead of 500, so that the
        // opponent stands close to the one performing it.
        const bool selfZone = std::string(c.name) == "self_destruction";
        p->transform().SetPosition({selfZone ? -60.0f : -260.0f, 0, 0});
        n->transform().SetPosition({selfZone ? 60.0f : 240.0f, 0, 0});
        s.engine.StepFrames(2);
        p->SetKI(p->maxKI.Get());
        // Combo specials begin in a state of their own, so the kind of skill decides which state
        // to enter.
        const bool combo = p->SpecialSkillType == SpecialSkillType::Combo;
        p->ChangeState(combo ? StateID::SPECIAL_COMBO_BEGIN : StateID::SPECIAL_SKILL_STATE, nullptr);
        s.engine.StepFrames(int(c.cutIn * 60));
        s.Shot(std::string(c.name) + "_a");
        // Both times count from the start of the move, so only the difference is stepped here: for
        // 0.9 and 2.1 s, 54 frames and then about 72 more. The cast cuts fractions off, and a
        // frame less does not matter for a picture.
        s.engine.StepFrames(int((c.atWork - c.cutIn) * 60));
        s.Shot(std::string(c.name) + "_b");
    }
    // A transformation: the gathering in the cut-in, then the new form's burst.
    SpecialShots s(dir, 11000000, 16000000);
    ASSERT_TRUE(s.ready);
    PlayerControl* p = s.P();
    p->transform().SetPosition({-200, 0, 0});
    p->canPowerUp = false;
    // The transformation is allowed only if the fighter has a next form. The flags and the ki
    // account are set by hand in place of charging up in play.
    p->canTransform = p->UpFormInfo != nullptr;
    p->addKiVol = 1000;
    p->ChangeState(StateID::TRANSFORM_STATE, nullptr);
    // Without this check a refused transformation would still produce two pictures, of the wrong
    // state.
    ASSERT_EQ(p->currentStateID(), StateID::TRANSFORM_STATE);
    s.engine.StepFrames(50);
    s.Shot("transform_a");
    s.engine.StepFrames(35);
    s.Shot("transform_b");
}

} // namespace
