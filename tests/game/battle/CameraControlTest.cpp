/*
 * Checks how the battle camera frames two fighters and how the camera shake fades, without any
 * real fighter. Each test builds its own Engine first and then its objects; most use a fixture
 * that holds a tagged stage, a rig and two bare transforms. Adding the controller and calling
 * SetCameraTarget places the rig, after which engine steps move it towards targetPosition and the
 * target size or field of view. Some tests therefore read the targets, which are set at once, and
 * others the rig and camera, which need frames to arrive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleLinks.h"
#include "game/battle/CameraRig.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/OrthographicCameraControl.h"
#include "game/battle/PerspectiveCameraControl.h"
#include "game/fighter/MapInfo.h"

using namespace vaeloria;
using engine::Vector3;

namespace {
// The aspect expected of the rig's camera, as no test here sets a screen size. A half height of
// 300 thus gives a view 600 high and 600 * 16 / 9 = 1066.7 wide.
constexpr float ASPECT = 16.0f / 9.0f;

// A stage tagged "MAP", a camera rig and two plain objects standing in for the fighters.
struct CameraRigFixture {
    MapInfo* map = nullptr;
    engine::GameObject* rig = nullptr;
    engine::Transform* p1 = nullptr;
    engine::Transform* p2 = nullptr;

    // Builds the stage, the rig and the targets but adds no controller, so a test can still change
    // limits, sizes and positions before it calls Control.
    explicit CameraRigFixture(CAMARE_TYPE type = CAMARE_TYPE::ORTHOGRAPHIC) {
        auto* stage = engine::GameObject::Create("stage");
        stage->tag = "MAP";
        map = stage->AddComponent<MapInfo>();
        map->cameraType = type;
        map->cameraStartPoint = {0, 300, -520};
        map->zoomInOrthographicSize = 300;
        map->zoomOutOrthographicSize = 600;
        map->cameraDepth = 520;
        map->zoomInFov = 60;
        map->zoomOutFov = 85;
        map->cameraLimitLeft = -5000;
        map->cameraLimitRight = 5000;
        map->cameraLimitBottom = -200;
        map->cameraLimitTop = 3000;
        rig = CameraRig::Create();
        p1 = &engine::GameObject::Create("p1")->transform();
        p2 = &engine::GameObject::Create("p2")->transform();
    }
    // Adds the controller that fits the map's type and starts it. The cast is unchecked, so T must
    // match map->cameraType: a fixture built as PERSPECTIVE has to ask for
    // PerspectiveCameraControl.
    template <class T> T* Control() {
        auto* c = static_cast<T*>(CameraRig::AddCameraControl(*rig, map->cameraType));
        c->SetCameraTarget(p1, p2);
        return c;
    }
    engine::Camera& camera() { return *rig->GetComponentInChildren<engine::Camera>(true); }
    Vector3 rigPos() { return rig->transform().position(); }
};

// No frame is stepped here: placement and zoom must already be done when SetCameraTarget returns.
// minCamHeight is the full height, twice the orthographic size of 300.
TEST(CameraControlTest, SetUpPlacesRigAtStartZoomedInOnA169Screen) {
    engine::Engine engine;
    CameraRigFixture f;
    auto* c = f.Control<OrthographicCameraControl>();
    ASSERT_TRUE(c->isInitDone);
    EXPECT_EQ(f.rigPos(), f.map->cameraStartPoint);
    EXPECT_TRUE(f.camera().orthographic);
    EXPECT_FLOAT_EQ(f.camera().orthographicSize, 300);
    EXPECT_FLOAT_EQ(c->minCamHeight, 600);
    EXPECT_FLOAT_EQ(c->minCamWidth, 600 * ASPECT);
    EXPECT_EQ(c->skillActiveFx->transform().localScale, Vector3(1, 1, 1));
    EXPECT_FALSE(c->skillActiveFx->activeSelf());
}

// Where a bare target's body lies in the view, as shares of the view (0 left / bottom, 1 right / top).
struct ViewShare {
    float left, right, bottom, top;
};
// Measures from the view's lower left corner, which lies half a view away from the rig. With the
// rig at y 300 and a half height of 300 that corner is at y 0, so a point at y 150 has the share
// 150 / 600 = 0.25. Depth plays no part, so this holds for the orthographic camera only.
ViewShare BodyInView(const engine::Transform& t, Vector3 rig, float halfHeight, float aspect) {
    const Vector3 p = t.position();
    const float H = 2 * halfHeight, W = H * aspect;
    const float x0 = rig.x - W / 2, y0 = rig.y - H / 2;
    return {(p.x - CameraControl::DEFAULT_BODY_HALF_WIDTH - x0) / W,
            (p.x + CameraControl::DEFAULT_BODY_HALF_WIDTH - x0) / W,
            (p.y - CameraControl::FOOT_DEPTH - y0) / H, (p.y + CameraControl::DEFAULT_BODY_HEIGHT - y0) / H};
}
} // namespace

// Wherever the two stand, once the camera has settled both bodies lie in the safe band (above the touch
// buttons, under the fighter panels, inside the sides), and the view is no larger than that needs.
TEST(CameraControlTest, SettledFramingKeepsBothBodiesInTheSafeBand) {
    struct Case {
        Vector3 a, b;
    } cases[] = {
        {{-300, 20, 0}, {300, 20, 0}},  // the fight start
        {{-200, 20, 0}, {150, 260, 0}}, // one jumped
        {{-900, 20, 0}, {700, 20, 0}},  // far apart across
        {{0, 20, 0}, {100, 500, 0}},    // one flew high
        {{400, 20, 0}, {400, 20, 0}},   // on one spot
    };
    // Each case gets a fresh engine and fixture, so no zoom or position carries over from the one
    // before.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.b.x) + "," + std::to_string(k.b.y));
        engine::Engine engine;
        CameraRigFixture f;
        f.map->zoomInOrthographicSize = 320;
        f.map->zoomOutOrthographicSize = 1200;
        f.map->cameraLimitBottom = -3000; // far from the limits: framing alone
        f.p1->localPosition = k.a;
        f.p2->localPosition = k.b;
        auto* c = f.Control<OrthographicCameraControl>();
        // 240 frames are 4 s, time for both zoom and position to settle; the shares below mean
        // nothing while the rig is still on its way.
        for (int i = 0; i < 240; ++i)
            engine.Step();
        const float size = f.camera().orthographicSize;
        EXPECT_GE(size, 320 - 1e-2f);
        // At the smallest size the view may be larger than the pair needs, so the exact fit
        // further down is checked only when the camera has zoomed out beyond it.
        bool tight = size <= 320 + 0.5f;
        for (engine::Transform* t : {f.p1, f.p2}) {
            ViewShare v = BodyInView(*t, f.rigPos(), size, ASPECT);
            EXPECT_GE(v.bottom, CameraControl::SAFE_BOTTOM - 1e-3f);
            EXPECT_LE(v.top, CameraControl::SAFE_TOP + 1e-3f);
            // The height that both bodies and their padding take up, divided by the share of the
            // view the safe band covers, gives the full view height needed. In the jump case the
            // feet are 260 - 20 = 240 apart, and one body height, the foot depth and two pads come
            // on top.
            EXPECT_GE(v.left, CameraControl::SAFE_SIDE - 1e-3f);
            EXPECT_LE(v.right, 1 - CameraControl::SAFE_SIDE + 1e-3f);
        }
        // Zoomed out only as far as the pair needs: one of the two spans fills its band.
        const float needTall =
            (std::max(k.a.y, k.b.y) - std::min(k.a.y, k.b.y) + CameraControl::DEFAULT_BODY_HEIGHT +
             CameraControl::FOOT_DEPTH + 2 * CameraControl::BODY_PAD) /
            (CameraControl::SAFE_TOP - CameraControl::SAFE_BOTTOM);
        // The same for the width, with the extra division by ASPECT turning it into a view height,
        // so that the two needs can be compared. The far-apart case starts from 900 + 700 = 1600
        // between the centres.
        const float needWide = (std::fabs(k.a.x - k.b.x) + 2 * CameraControl::DEFAULT_BODY_HALF_WIDTH +
                                2 * CameraControl::BODY_PAD) /
                               (ASPECT * (1 - 2 * CameraControl::SAFE_SIDE));
        if (!tight) {
            // orthographicSize is half the view height, hence the doubling. The larger need
            // decides, since the view has to satisfy both.
            EXPECT_NEAR(2 * size, std::max(needTall, needWide), 2.0f);
        }
        EXPECT_GT(c->targetOrthographicSize, 0);
    }
}

// Both stand at y 500, so the vertical target depends on the feet alone; across, the midpoint of
// 100 and 500 is 300.
TEST(CameraControlTest, StandingPairHasItsFeetOnTheBandsFloorAndIsCentredAcross) {
    engine::Engine engine;
    CameraRigFixture f;
    f.map->zoomInOrthographicSize = 320;
    f.map->cameraLimitBottom = -3000;
    f.p1->localPosition = {100, 500, 0};
    f.p2->localPosition = {500, 500, 0};
    auto* c = f.Control<OrthographicCameraControl>();
    for (int i = 0; i < 120; ++i)
        engine.Step();
    EXPECT_NEAR(c->targetPosition.x, 300, 1e-2);
    const float feet = 500 - CameraControl::FOOT_DEPTH - CameraControl::BODY_PAD;
    // The view's centre lies half a view above its bottom edge and the band's floor SAFE_BOTTOM of
    // a view above it. The centre is therefore (0.5 - SAFE_BOTTOM) view heights above the padded
    // feet.
    EXPECT_NEAR(c->targetPosition.y,
                feet + (0.5f - CameraControl::SAFE_BOTTOM) * 2 * f.camera().orthographicSize, 1e-2);
}

// The limits leave an area of 200 by 200, while the view is at least 600 high, so it cannot fit.
// At size 300 the centre would be x = 100 - 533.3 = -433.3 and y = 200 - 300 = -100, leaving left
// and bottom overrun. One step is enough because the target is read, not the rig.
TEST(CameraControlTest, ViewLargerThanTheLimitsLetsTopAndRightWin) {
    engine::Engine engine;
    CameraRigFixture f;
    f.map->cameraLimitLeft = -100;
    f.map->cameraLimitRight = 100;
    f.map->cameraLimitBottom = 0;
    f.map->cameraLimitTop = 200;
    auto* c = f.Control<OrthographicCameraControl>();
    engine.Step();
    const float size = f.camera().orthographicSize;
    EXPECT_NEAR(c->targetPosition.x, 100 - size * ASPECT, 1e-2);
    EXPECT_NEAR(c->targetPosition.y, 200 - size, 1e-2);
}

// Centred on the pair at x -4990, the view would reach far beyond the left limit of -5000. At size
// 300 the clamp holds the centre at -5000 + 533.3 = -4466.7 across and -200 + 300 = 100 up.
TEST(CameraControlTest, NearTheStageLimitsTheViewIsClampedInside) {
    engine::Engine engine;
    CameraRigFixture f;
    f.p1->localPosition = {-4990, -150, 0};
    f.p2->localPosition = {-4990, -150, 0};
    auto* c = f.Control<OrthographicCameraControl>();
    for (int i = 0; i < 60; ++i)
        engine.Step();
    const float size = f.camera().orthographicSize;
    EXPECT_NEAR(c->targetPosition.x, -5000 + size * ASPECT, 1e-2);
    EXPECT_NEAR(c->targetPosition.y, -200 + size, 1e-2);
}

// At depth 520 a field of view of 85 degrees shows about 953 units of height and 1694 of width,
// far less than the 4000 between the targets. The wanted angle is therefore capped, already after
// one step.
TEST(CameraControlTest, PerspectiveTwinFramesThroughItsFieldOfView) {
    engine::Engine engine;
    CameraRigFixture f(CAMARE_TYPE::PERSPECTIVE);
    f.p1->localPosition = {-2000, 20, 0};
    f.p2->localPosition = {2000, 20, 0};
    auto* c = f.Control<PerspectiveCameraControl>();
    EXPECT_FALSE(f.camera().orthographic);
    EXPECT_EQ(c->skillActiveFx->transform().localScale, Vector3(0.4f, 0.3f, 1));
    engine.Step();
    EXPECT_FLOAT_EQ(c->targetFOV, 85) << "4000 apart needs more than the widest view: held at zoomOutFov";
    // The targets are followed as transforms, so moving one needs no new SetCameraTarget. The new
    // midpoint is (-2000 - 1900) / 2 = -1950.
    f.p2->localPosition = {-1900, 20, 0};
    for (int i = 0; i < 240; ++i)
        engine.Step();
    // Close together: the view the standing pair's height needs in the band (more than zoomInFov here).
    const float tall =
        (CameraControl::DEFAULT_BODY_HEIGHT + CameraControl::FOOT_DEPTH + 2 * CameraControl::BODY_PAD) /
        (CameraControl::SAFE_TOP - CameraControl::SAFE_BOTTOM);
    // Half the needed height over the depth is the tangent of half the angle, so the full angle is
    // twice its arc tangent, turned into degrees.
    EXPECT_NEAR(c->targetFOV, 2 * std::atan(tall / (2 * 520)) * engine::RAD2DEG, 1e-2);
    EXPECT_NEAR(c->targetPosition.x, -1950, 1e-2);
}

// lerpDistanceSpd is a distance per frame, not per second. From x 0 to 600 at 30 a frame takes at
// least 20 frames, so 40 leave room for the vertical part of the way.
TEST(CameraControlTest, RigStepsAtMostItsSpeedPerFrameAndArrives) {
    engine::Engine engine;
    CameraRigFixture f;
    f.p1->localPosition = {600, 300, 0};
    f.p2->localPosition = {600, 300, 0};
    auto* c = f.Control<OrthographicCameraControl>();
    ASSERT_FLOAT_EQ(c->lerpDistanceSpd, 30);
    Vector3 last = f.rigPos();
    for (int frame = 1; frame <= 40; ++frame) {
        engine.Step();
        EXPECT_LE((f.rigPos() - last).Magnitude(), 30 + 1e-3f) << "frame " << frame;
        last = f.rigPos();
    }
    EXPECT_NEAR(f.rigPos().x, 600, 1e-3);
    EXPECT_NEAR(f.rigPos().y, c->targetPosition.y, 1e-3);
}

TEST(CameraControlTest, CinematicFocusHidesTheHudAndShowAllBringsItBack) {
    engine::Engine engine;
    CameraRigFixture f;
    f.p1->localPosition = {-300, 0, 0};
    f.p2->localPosition = {300, 100, 0};
    auto* c = f.Control<OrthographicCameraControl>();
    // The design's close-up sizes; the shipped rig sets larger ones for our fighters.
    auto* bare = engine::GameObject::Create("bare")->AddComponent<OrthographicCameraControl>();
    EXPECT_FLOAT_EQ(bare->showTargetOrthographicSize, 60);
    EXPECT_FLOAT_EQ(bare->endGameOrthographicSize, 70);
    c->showTargetOrthographicSize = 60;
    c->endGameOrthographicSize = 70;
    // Starts as shown so that the first check proves a hide cue came in. Other cues are ignored,
    // as they say nothing about the controls.
    bool controlsShown = true;
    auto token = BattleLinks::onCue.Subscribe([&](BattleCue cue) {
        if (cue == BattleCue::CONTROLS_SHOW || cue == BattleCue::CONTROLS_HIDE)
            controlsShown = cue == BattleCue::CONTROLS_SHOW;
    });

    // The second argument is the backdrop's rotation, read back from skillActiveFx. The HUD, the
    // backdrop and the faster rates must change within the call itself, before any frame runs.
    c->ShowTarget(f.p2, 30);
    EXPECT_FALSE(InGameGUI::I()->topbarShown);
    EXPECT_FALSE(controlsShown);
    EXPECT_TRUE(c->skillActiveFx->activeSelf());
    EXPECT_FLOAT_EQ(c->skillActiveFx->transform().localRotation, 30);
    EXPECT_FLOAT_EQ(c->lerpSizeSpd, 50);
    EXPECT_FLOAT_EQ(c->lerpDistanceSpd, 80);
    // The rig has about 361 units to go from (0, 300) to (300, 100), which is 5 frames at 80 a
    // frame, so 60 are ample.
    for (int i = 0; i < 60; ++i)
        engine.Step();
    EXPECT_NEAR(f.camera().orthographicSize, 60, 1e-3);
    EXPECT_NEAR(f.rigPos().x, 300, 1e-3);
    EXPECT_NEAR(f.rigPos().y, 100, 1e-3);

    // Undoes all that ShowTarget changed, also without a frame in between: the HUD, the backdrop,
    // both rates and the focused target.
    c->ShowAll();
    EXPECT_TRUE(InGameGUI::I()->topbarShown);
    EXPECT_FALSE(InGameGUI::I()->topbarTweened);
    EXPECT_TRUE(controlsShown);
    EXPECT_FALSE(c->skillActiveFx->activeSelf());
    EXPECT_FLOAT_EQ(c->lerpSizeSpd, 12);
    EXPECT_FLOAT_EQ(c->lerpDistanceSpd, 30);
    EXPECT_FALSE(c->cacheTarget);

    // The end of the fight keeps the backdrop as it is and focuses the winner at size 70.
    c->ShowEndGameP2();
    EXPECT_FALSE(c->skillActiveFx->activeSelf());
    EXPECT_FLOAT_EQ(c->oneOrthographicSize, 70);
    EXPECT_TRUE(c->cacheTarget == f.p2);
    // The handler holds a reference to the local controlsShown, so it must be gone before the test
    // returns.
    BattleLinks::onCue.Unsubscribe(token);
}

// After ShowAll the distance rate is 80, not the 50 the controller started with, so the two values
// are checked apart. The close-up angle is 50 and the end-of-fight angle 60.
TEST(CameraControlTest, PerspectiveTwinUsesItsOwnRatesAndAngles) {
    engine::Engine engine;
    CameraRigFixture f(CAMARE_TYPE::PERSPECTIVE);
    auto* c = f.Control<PerspectiveCameraControl>();
    EXPECT_FLOAT_EQ(c->lerpDistanceSpd, 50);
    c->ShowTarget(f.p1, 0);
    EXPECT_FLOAT_EQ(c->oneFOV, 50);
    EXPECT_FLOAT_EQ(c->lerpDistanceSpd, 50);
    EXPECT_FLOAT_EQ(c->lerpFOVSpd, 50);
    c->ShowAll();
    EXPECT_FLOAT_EQ(c->lerpDistanceSpd, 80);
    EXPECT_FLOAT_EQ(c->lerpFOVSpd, 12);
    c->ShowEndGameP1();
    EXPECT_FLOAT_EQ(c->oneFOV, 60);
    EXPECT_FLOAT_EQ(c->lerpDistanceSpd, 80);
    for (int i = 0; i < 30; ++i)
        engine.Step();
    EXPECT_NEAR(f.camera().fieldOfView, 60, 1e-3);
}

// With no object tagged "MAP", SetCameraTarget cannot finish its set-up; the step shows that an
// unready controller leaves the rig at the origin.
TEST(CameraControlTest, WithoutAStageTheControllerStaysIdle) {
    engine::Engine engine;
    auto* rig = CameraRig::Create();
    auto* p = &engine::GameObject::Create("p")->transform();
    auto* c = CameraRig::AddCameraControl(*rig, CAMARE_TYPE::ORTHOGRAPHIC);
    c->SetCameraTarget(p, p);
    EXPECT_FALSE(c->isInitDone);
    engine.Step();
    EXPECT_EQ(rig->transform().position(), Vector3());
}

// Goes past the fixture's Control, which would call SetCameraTarget. The rig stays at the origin,
// not at cameraStartPoint, so adding the controller alone places nothing.
TEST(CameraControlTest, NothingMovesBeforeSetCameraTarget) {
    engine::Engine engine;
    CameraRigFixture f;
    f.p1->localPosition = {800, 800, 0};
    CameraRig::AddCameraControl(*f.rig, CAMARE_TYPE::ORTHOGRAPHIC);
    engine.Step();
    EXPECT_EQ(f.rigPos(), Vector3());
}

// 0.15 s at 60 frames a second are 9 frames. The strength starts at half of 0.7 and loses 2 / 60 a
// frame, leaving 0.35 - 0.3 = 0.05 after the ninth; the tenth step puts the object back at rest.
// The resting place is off the origin, so a reset to zero would be noticed.
TEST(CameraShakeTest, ShortShakeLastsNineFramesAndFadesBy2PerSecond) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("cam");
    go->transform().localPosition = {3, 4, 0};
    auto* shake = go->AddComponent<CameraShake>();
    ASSERT_FLOAT_EQ(shake->maxShakeAmount, 0.7f);
    shake->ShakeShort();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.15f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.35f);
    bool moved = false;
    for (int frame = 1; frame <= 9; ++frame) {
        // Read before the step, because the step lowers it and the offset is bounded by the
        // strength the frame began with.
        const float strength = shake->shakeAmount;
        engine.Step();
        Vector3 off = go->transform().localPosition - Vector3(3, 4, 0);
        EXPECT_LE(off.Magnitude(), strength + 1e-5f);
        EXPECT_GE(go->transform().localRotation, 0);
        EXPECT_LE(go->transform().localRotation, strength + 1e-5f);
        EXPECT_NEAR(shake->shakeAmount, 0.35f - 2.0f * frame / 60.0f, 1e-5) << "frame " << frame;
        moved = moved || off.Magnitude() > 0;
    }
    // The bounds above would also hold for an object that never moved.
    EXPECT_TRUE(moved);
    engine.Step();
    EXPECT_EQ(go->transform().localPosition, Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(go->transform().localRotation, 0);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0);
}

// The second call must set duration and strength anew, not add to what is left of the first shake.
TEST(CameraShakeTest, NewShakeReplacesTheRunningOneAndStrengthNeverGoesNegative) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("cam");
    auto* shake = go->AddComponent<CameraShake>();
    shake->Shake();
    engine.Step();
    shake->ShakeShort();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.15f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.35f);

    shake->maxShakeAmount = 0.1f; // fades out long before the 0.3 s are over
    shake->Shake();
    // At 2 per second a strength of 0.1 is gone within 3 frames, while 0.3 s are 18. Seventeen
    // steps stay inside the shake, so the zero below comes from the floor and not from the shake's
    // end.
    for (int i = 0; i < 17; ++i) {
        engine.Step();
        EXPECT_GE(shake->shakeAmount, 0);
    }
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0);
}
