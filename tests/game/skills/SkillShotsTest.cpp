/*
 * Stages skill scenes with two dressed fighters and saves each as a PNG. The fixture opens an
 * offscreen window, hands its painter to the render system and builds the sorting layers, camera
 * and sky. Each test then creates and links its fighters, gives them their looks, fires skills and
 * steps the engine until the moment worth showing, and Shoot draws and saves that one frame. Apart
 * from the window opening and the file being written, nothing about the pictures is checked
 * automatically.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SortingLayers.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/look/FighterLook.h"
#include "game/skills/BeamPushButton.h"
#include "game/skills/KiBeam.h"
#include "game/skills/KiBlast.h"
#include "game/skills/KiBlastBig.h"
#include "game/skills/KiBlastSpecial.h"
#include "game/skills/KiPush.h"
#include "tests/game/skills/SkillTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// Pictures of the skills for a person to judge. Runs only with VAELORIA_SHOTS=<folder> (under a display,
// e.g. xvfb-run); otherwise skipped.
struct SkillShotsTest : ::testing::Test {
    static constexpr float HAND_HEIGHT = 100; // units above the feet where the beams and blasts leave
    engine::Engine engine;
    SkillWorld world{engine};
    engine::SdlWindow window;
    std::string folder;

    void SetUp() override {
        const char* dir = std::getenv("VAELORIA_SHOTS");
        // Skipping in SetUp also keeps the test body from running, so the tests can count on the
        // window and folder being ready.
        if (!dir) GTEST_SKIP() << "set VAELORIA_SHOTS to a folder to take the skill pictures";
        folder = dir;
        ASSERT_TRUE(window.Create({.width = 960, .height = 540, .offscreen = true, .vsync = false}));
        // The render system draws through the window's painter, so the window must have been
        // created before this.
        engine.Service<engine::RenderSystem>().SetPainter(&window.painter());
        engine::SortingLayers::Reset();
        // Listed from back to front: the sky lies behind the fighters and the effects in front of
        // them. The names must match the sortingLayerName values used by the sprites.
        for (const char* l : {"Background", "Default", "CHARACTER", "Effect"})
            engine::SortingLayers::Add(l);
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>()->orthographicSize = 260;
        cam->transform().localPosition = {0, 60, -10};
        auto* sky = engine::GameObject::Create("sky")->AddComponent<engine::SpriteRenderer>();
        sky->sprite = "sprites/bg/sky_dusk.svg";
        // The camera shows 260 units above and below its centre, so 520 high and, at 960 by 540,
        // about 924 wide. The sky is slightly larger, which leaves no bare edge.
        sky->size = {940, 530};
        sky->sortingLayerName = "Background";
        sky->transform().localPosition = {0, 60, 0};
    }
    // The fighter's real look beside its collision body, posed in `clip`.
    void Dress(SkillFighter& f, const char* asset, bool facingRight, const char* clip, int sortingBase) {
        // Only the dummy sprite is hidden; the collider and the probe fighter keep working, so
        // skills still hit.
        f.sprite->SetEnabled(false);
        auto* look = engine::GameObject::Create(std::string("look_") + asset);
        // The look's origin is at its feet, so it is placed 100 units below the fighter's root. It
        // is a separate object and won't follow if the fighter is moved later.
        look->transform().localPosition =
            f.root->transform().localPosition + engine::Vector3{0, -HAND_HEIGHT, 0};
        FighterLook l = BuildFighterLook(look, asset, sortingBase);
        // Rig units to world units, as the fighter controller sizes its rig.
        if (engine::RigRenderer* rig = l.rig.Get(); rig && rig->skin()) {
            const float k = FighterControl::RIG_SCALE * rig->skin()->scale;
            look->transform().localScale = {k, k, 1};
        }
        // The flip is done on the body child because the look's own scale already holds the rig
        // size.
        if (engine::Transform* body = look->transform().Find("body"))
            body->localScale.x = facingRight ? 1.0f : -1.0f;
        if (l.animator) l.animator->Play(clip);
    }
    void Shoot(const std::string& name, bool ui = false) {
        // The order matters: clear the frame, draw the world, lay the UI over it, then save what
        // has been drawn.
        window.BeginFrame({0, 0, 0, 1});
        engine.Render();
        if (ui) engine.Service<engine::UISystem>().Draw(window.painter());
        EXPECT_TRUE(window.SaveScreenshot(folder + "/" + name + ".png"));
    }
};

TEST_F(SkillShotsTest, Blasts) {
    SkillFighter a{"A", {-330, 0, 0}, true, 8, "kael", 10};
    SkillFighter b{"B", {330, 0, 0}, false, 9, "dorn", 10};
    Link(a, b);
    // The sorting bases 0 and 100 keep the parts of the two rigs in separate ranges, so that they
    // don't interleave where the fighters overlap.
    Dress(a, "kael", true, "Ki_Blast_1", 0);
    Dress(b, "dorn", false, "Ki_Blast_0", 100);
    engine.StepFrames(20);
    // Left unreleased, so the charged blast stays above a and keeps growing while the others fly.
    SpawnSkillData wait(0, false);
    a.Fire<KiBlastSpecial>("Skills/charged_blast", {-340, 150, 0}, {1, 0, 0}, &wait);
    engine.StepFrames(40); // charging
    b.Fire<KiBlastBig>("Skills/big_ki_ball", {240, 170, 0}, {-1, 0, 0});
    for (float arc : {4.0f, -5.0f, 2.0f}) {
        SpawnSkillData d(arc, true);
        a.Fire<KiBlast>("Skills/ki_blast", {-280, 10, 0}, {1, 0, 0}, &d);
        // Eight frames between shots spread them along their paths: at the picture the first has
        // flown 24 frames, the last 8.
        engine.StepFrames(8);
    }
    Shoot("skills_blasts");
}

TEST_F(SkillShotsTest, BeamReachesAFighter) {
    SkillFighter a{"A", {-330, 0, 0}, true, 8, "kael", 10};
    SkillFighter b{"B", {330, 0, 0}, false, 9, "grax", 10};
    Link(a, b);
    Dress(a, "kael", true, "Ki_Beam_Active", 0);
    Dress(b, "grax", false, "Idle", 100);
    engine.StepFrames(20);
    a.Fire<KiBeam>("Skills/ki_beam", {-270, 0, 0}, {1, 0, 0});
    engine.StepFrames(50);
    Shoot("skills_beam");
}

TEST_F(SkillShotsTest, BeamStruggle) {
    SkillFighter a{"A", {-330, 0, 0}, true, 8, "kael", 10};
    SkillFighter b{"B", {330, 0, 0}, false, 9, "dorn", 10};
    Link(a, b);
    Dress(a, "kael", true, "Ki_Beam_Active", 0);
    Dress(b, "dorn", false, "Ki_Beam_Active", 100);
    auto& ui = engine.Service<engine::UISystem>();
    ui.SetScreenSize(960, 540);
    auto* canvas = engine::GameObject::Create("HUD");
    canvas->AddComponent<engine::UIRect>();
    canvas->AddComponent<engine::Canvas>();
    // The control panel's push node alone (the rest of the panel would hide the fight in a still).
    InputGUIHandle* gui = InputGUIHandle::I();
    auto* pushNode = engine::GameObject::Create("push", &canvas->transform());
    auto* pushRect = pushNode->AddComponent<engine::UIRect>();
    pushRect->SetAnchors({1, 0}, {1, 0});
    pushRect->SetAnchoredPosition({-960, 250});
    pushRect->SetSizeDelta({230, 230});
    pushNode->AddComponent<engine::Image>();
    BeamPushButton::Dress(*pushNode);
    // The node must be handed over before HidePush and ShowPush are called, as those act on it.
    gui->pushBtn = pushNode;
    gui->HidePush();
    engine.StepFrames(20);
    auto* x = a.Fire<KiBeam>("Skills/ki_beam", {-270, 0, 0}, {1, 0, 0});
    auto* y = b.Fire<KiBeam>("Skills/ki_beam", {270, 0, 0}, {-1, 0, 0});
    // Waits until the beam reports canHitOp, but for 60 frames at most, so the picture is still
    // taken if that doesn't happen.
    for (int i = 0; i < 60 && !x->canHitOp; ++i)
        engine.Step();
    gui->ShowPush();
    // Gives a's beam an advantage, and the 40 frames after it let the push show in the picture.
    x->OwnerPushSpeed(40);
    engine.StepFrames(40);
    // The UI is drawn only here, since this is the one scene with the push button.
    Shoot("skills_struggle", true);
    (void)y;
}

} // namespace
