// Frames of the ki states in a real battle (stage, both fighters, HUD, controls), for the eye. Runs only with
// VAELORIA_SHOTS=<folder>, under a display (xvfb-run); otherwise skipped. A ki blast volley, a beam grinding
// the opponent, and a beam struggle at its height with the push button up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/render/SdlWindow.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/InputManager.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"
#include "game/fighter/states/ki/KiBeamState.h"
#include "game/sim/StagedBattle.h"
#include "game/skills/KiBeam.h"

using namespace vaeloria;

namespace {

struct KiShots {
    engine::Engine engine;
    std::unique_ptr<StagedBattle> battle;
    engine::SdlWindow window;
    std::string dir;
    bool ready = false;

    explicit KiShots(const char* folder) : dir(folder) {
        StagedBattle::Options options;
        options.npc = 12000000;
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
    void Shot(const char* name) {
        window.BeginFrame(engine::Color::Black());
        engine.Render();
        EXPECT_TRUE(window.SaveScreenshot(
            (std::filesystem::path(dir) / (std::string("ki_") + name + ".png")).string()));
        window.Present();
    }
    PlayerControl* P() { return dynamic_cast<PlayerControl*>(InGameManager::I()->playerP1.Get()); }
    NpcControl* N() { return dynamic_cast<NpcControl*>(InGameManager::I()->npcP2.Get()); }
    void Place(float px, float nx, float y) {
        P()->transform().SetPosition({px, y, 0});
        N()->transform().SetPosition({nx, y, 0});
        engine.StepFrames(2);
    }
    KiBeamState* Beam(BaseCharacter* f) {
        return dynamic_cast<KiBeamState*>(f->GetState(StateID::KI_BEAM_STATE));
    }
};

TEST(KiStatesShotsTest, ShotsWhenAsked) {
    const char* dir = std::getenv("VAELORIA_SHOTS");
    if (!dir) GTEST_SKIP() << "set VAELORIA_SHOTS to a folder to take the ki state pictures";
    KiShots s(dir);
    if (!s.window.isOpen()) GTEST_SKIP() << "no renderer";
    ASSERT_TRUE(s.ready);
    PlayerControl* p = s.P();
    NpcControl* n = s.N();

    // A volley: four blasts from alternating hands, the first ones about to land.
    s.Place(-230, 230, 20);
    for (int i = 0; i < 4; ++i) {
        p->SetKI(p->maxKI.Get());
        p->ChangeState(StateID::KI_BLAST_STATE, nullptr);
        s.engine.StepFrames(i < 3 ? 14 : 9);
    }
    s.Shot("blast_volley");
    s.engine.StepFrames(90);

    // A beam grinding the opponent: well into its contact hits.
    s.Place(-230, 230, 20);
    p->SetKI(p->maxKI.Get());
    p->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    auto grinding = [&] {
        auto* b = dynamic_cast<KiBeam*>(s.Beam(p)->m_UltimateSkill.Get());
        return b && b->endSkill; // the end hit just landed
    };
    for (int i = 0; i < 400 && !grinding(); ++i)
        s.engine.Step();
    EXPECT_TRUE(grinding());
    s.engine.StepFrames(1); // its burst and the reel, before the beam shrinks away
    s.Shot("beam_hit");
    for (int i = 0; i < 600 && p->currentStateID() == StateID::KI_BEAM_STATE; ++i)
        s.engine.Step();
    s.engine.StepFrames(120);

    // The struggle: the NPC answers with its full-length beam; the player mashes and is winning.
    s.Place(-260, 260, 20);
    p->SetKI(p->maxKI.Get());
    n->SetKI(n->maxKI.Get());
    p->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    for (int i = 0; i < 200 && s.Beam(p)->_runStateTime < s.Beam(p)->cameraReleaseTime + 0.05f; ++i)
        s.engine.Step();
    n->changeKiBeamSpeed = true;
    n->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    for (int i = 0; i < 400 && !s.Beam(p)->m_IsHitOtherUltimate; ++i)
        s.engine.Step();
    EXPECT_TRUE(s.Beam(p)->m_IsHitOtherUltimate);
    // Mash until the NPC's beam is driven most of the way back into its hands, with the button still up.
    auto& input = s.engine.Service<engine::InputSystem>();
    auto* theirs = dynamic_cast<KiBeam*>(s.Beam(n)->m_UltimateSkill.Get());
    ASSERT_TRUE(theirs);
    const float start = theirs->currentDistance;
    for (int i = 0;
         i < 600 && theirs->currentDistance > start * 0.3f && n->currentStateID() == StateID::KI_BEAM_STATE;
         ++i) {
        input.SetScriptedButton(InputManager::BTN_PUSH_KI, i % 4 == 0);
        s.engine.Step();
    }
    input.SetScriptedButton(InputManager::BTN_PUSH_KI, false);
    EXPECT_EQ(n->currentStateID(), StateID::KI_BEAM_STATE) << "caught before the end";
    EXPECT_TRUE(InputGUIHandle::I()->pushBtn && InputGUIHandle::I()->pushBtn->activeInHierarchy());
    s.Shot("beam_struggle");
}

} // namespace
