#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/battle/CameraRig.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/OrthographicCameraControl.h"
#include "game/battle/PerspectiveCameraControl.h"
#include "game/fighter/MapInfo.h"

using namespace vaeloria;
using engine::Vector3;

namespace {
constexpr float ASPECT = 16.0f / 9.0f;

// A stage tagged "MAP", a camera rig and two plain objects standing in for the fighters.
struct CameraRigFixture {
    MapInfo* map = nullptr;
    engine::GameObject* rig = nullptr;
    engine::Transform* p1 = nullptr;
    engine::Transform* p2 = nullptr;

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
    template <class T> T* Control() {
        auto* c = static_cast<T*>(CameraRig::AddCameraControl(*rig, map->cameraType));
        c->SetCameraTarget(p1, p2);
        return c;
    }
    engine::Camera& camera() { return *rig->GetComponentInChildren<engine::Camera>(true); }
    Vector3 rigPos() { return rig->transform().position(); }
};
} // namespace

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

TEST(CameraControlTest, ZoomChoiceFollowsTheFightersSpreadWithMargins) {
    struct Case {
        float dx, dy, expectedTarget;
    } cases[] = {
        {1000, 0, 600}, // 1100 with margins > 1066.7: zoom out
        {900, 0, 300},  // 1000 fits
        {0, 500, 300},  // 600 with margins: exactly fits the 600 height
        {0, 501, 600},
    };
    for (const Case& k : cases) {
        engine::Engine engine;
        CameraRigFixture f;
        f.p1->localPosition = {0, 0, 0};
        f.p2->localPosition = {k.dx, k.dy, 0};
        auto* c = f.Control<OrthographicCameraControl>();
        engine.Step();
        EXPECT_FLOAT_EQ(c->targetOrthographicSize, k.expectedTarget) << "dx " << k.dx << " dy " << k.dy;
        // One frame of easing at rate 7: 7/60 of the way.
        EXPECT_NEAR(f.camera().orthographicSize, 300 + (k.expectedTarget - 300) * 7.0f / 60.0f, 1e-3);
    }
}

TEST(CameraControlTest, FightersAtOnePointAreCentredThenClampedToTheLimits) {
    struct Case {
        Vector3 at;
        Vector3 expected;
    } cases[] = {
        {{500, 700, 0}, {500, 700, -520}},
        // Left limit -5000 + W (300 × 16/9); bottom limit -200 + 300.
        {{-4990, -150, 0}, {-5000 + 300 * ASPECT, 100, -520}},
        // Right limit and top limit.
        {{4990, 2990, 0}, {5000 - 300 * ASPECT, 2700, -520}},
    };
    for (const Case& k : cases) {
        engine::Engine engine;
        CameraRigFixture f;
        f.p1->localPosition = k.at;
        f.p2->localPosition = k.at;
        auto* c = f.Control<OrthographicCameraControl>();
        engine.Step();
        EXPECT_NEAR(c->targetPosition.x, k.expected.x, 1e-2);
        EXPECT_NEAR(c->targetPosition.y, k.expected.y, 1e-2);
        EXPECT_FLOAT_EQ(c->targetPosition.z, k.expected.z);
    }
}

TEST(CameraControlTest, ViewLargerThanTheLimitsLetsTopAndRightWin) {
    engine::Engine engine;
    CameraRigFixture f;
    f.map->cameraLimitLeft = -100;
    f.map->cameraLimitRight = 100;
    f.map->cameraLimitBottom = 0;
    f.map->cameraLimitTop = 200;
    auto* c = f.Control<OrthographicCameraControl>();
    engine.Step();
    EXPECT_NEAR(c->targetPosition.x, 100 - 300 * ASPECT, 1e-2);
    EXPECT_NEAR(c->targetPosition.y, 200 - 300, 1e-2);
}

TEST(CameraControlTest, FarApartKeepsThePlayer49UnitsInsideTheNearEdge) {
    // Orthographic: margin SIZE_PADDING - 1, exceeded when strictly greater.
    for (bool playerLeft : {true, false}) {
        engine::Engine engine;
        CameraRigFixture f;
        f.p1->localPosition = {playerLeft ? -2000.0f : 2000.0f, 0, 0};
        f.p2->localPosition = {playerLeft ? 2000.0f : -2000.0f, 0, 0};
        auto* c = f.Control<OrthographicCameraControl>();
        f.camera().orthographicSize = 600; // already zoomed out
        engine.Step();
        const float W = 600 * ASPECT;
        if (playerLeft)
            EXPECT_NEAR(c->targetPosition.x - W, -2000 - 49, 1e-2);
        else
            EXPECT_NEAR(c->targetPosition.x + W, 2000 + 49, 1e-2);
    }
}

TEST(CameraControlTest, PerspectiveKeepsThePlayer45UnitsInsideTheLeftEdge) {
    engine::Engine engine;
    CameraRigFixture f(CAMARE_TYPE::PERSPECTIVE);
    f.p1->localPosition = {-2000, 0, 0};
    f.p2->localPosition = {2000, 0, 0};
    auto* c = f.Control<PerspectiveCameraControl>();
    EXPECT_FALSE(f.camera().orthographic);
    EXPECT_EQ(c->skillActiveFx->transform().localScale, Vector3(0.4f, 0.3f, 1));
    EXPECT_NEAR(c->minCamHeight, 2 * 520 * std::tan(30 * engine::DEG2RAD), 1e-3);
    f.camera().fieldOfView = 85;
    engine.Step();
    const float H = 2 * 520 * std::tan(42.5f * engine::DEG2RAD);
    const float W = (H * ASPECT - 20) / 2;
    EXPECT_FLOAT_EQ(c->targetFOV, 85);
    EXPECT_NEAR(c->targetPosition.x - W, -2000 - 45, 1e-2);
}

TEST(CameraControlTest, RigStepsAFixedDistancePerFrameAndArrivesInTenFrames) {
    engine::Engine engine;
    CameraRigFixture f;
    f.p1->localPosition = {100, 300, 0};
    f.p2->localPosition = {100, 300, 0};
    auto* c = f.Control<OrthographicCameraControl>();
    ASSERT_FLOAT_EQ(c->lerpDistanceSpd, 10);
    for (int frame = 1; frame <= 9; ++frame) {
        engine.Step();
        EXPECT_NEAR(f.rigPos().x, 10.0f * frame, 1e-3) << "frame " << frame;
    }
    engine.Step();
    EXPECT_EQ(f.rigPos(), Vector3(100, 300, -520));
    engine.Step();
    EXPECT_EQ(f.rigPos(), Vector3(100, 300, -520));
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
    bool controlsShown = true;
    auto token = CameraControl::OnShowControl.Subscribe([&](bool show) { controlsShown = show; });

    c->ShowTarget(f.p2, 30);
    EXPECT_FALSE(InGameGUI::I()->topbarShown);
    EXPECT_FALSE(controlsShown);
    EXPECT_TRUE(c->skillActiveFx->activeSelf());
    EXPECT_FLOAT_EQ(c->skillActiveFx->transform().localRotation, 30);
    EXPECT_FLOAT_EQ(c->lerpSizeSpd, 50);
    EXPECT_FLOAT_EQ(c->lerpDistanceSpd, 80);
    for (int i = 0; i < 60; ++i)
        engine.Step();
    EXPECT_NEAR(f.camera().orthographicSize, 60, 1e-3);
    EXPECT_NEAR(f.rigPos().x, 300, 1e-3);
    EXPECT_NEAR(f.rigPos().y, 100, 1e-3);

    c->ShowAll();
    EXPECT_TRUE(InGameGUI::I()->topbarShown);
    EXPECT_FALSE(InGameGUI::I()->topbarTweened);
    EXPECT_TRUE(controlsShown);
    EXPECT_FALSE(c->skillActiveFx->activeSelf());
    EXPECT_FLOAT_EQ(c->lerpSizeSpd, 7);
    EXPECT_FLOAT_EQ(c->lerpDistanceSpd, 10);
    EXPECT_FALSE(c->cacheTarget);

    // The end of the fight keeps the backdrop as it is and focuses the winner at size 70.
    c->ShowEndGameP2();
    EXPECT_FALSE(c->skillActiveFx->activeSelf());
    EXPECT_FLOAT_EQ(c->oneOrthographicSize, 70);
    EXPECT_TRUE(c->cacheTarget == f.p2);
    CameraControl::OnShowControl.Unsubscribe(token);
}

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
    EXPECT_FLOAT_EQ(c->lerpFOVSpd, 7);
    c->ShowEndGameP1();
    EXPECT_FLOAT_EQ(c->oneFOV, 60);
    EXPECT_FLOAT_EQ(c->lerpDistanceSpd, 80);
    for (int i = 0; i < 30; ++i)
        engine.Step();
    EXPECT_NEAR(f.camera().fieldOfView, 60, 1e-3);
}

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

TEST(CameraControlTest, NothingMovesBeforeSetCameraTarget) {
    engine::Engine engine;
    CameraRigFixture f;
    f.p1->localPosition = {800, 800, 0};
    CameraRig::AddCameraControl(*f.rig, CAMARE_TYPE::ORTHOGRAPHIC);
    engine.Step();
    EXPECT_EQ(f.rigPos(), Vector3());
}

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
        const float strength = shake->shakeAmount;
        engine.Step();
        Vector3 off = go->transform().localPosition - Vector3(3, 4, 0);
        EXPECT_LE(off.Magnitude(), strength + 1e-5f);
        EXPECT_GE(go->transform().localRotation, 0);
        EXPECT_LE(go->transform().localRotation, strength + 1e-5f);
        EXPECT_NEAR(shake->shakeAmount, 0.35f - 2.0f * frame / 60.0f, 1e-5) << "frame " << frame;
        moved = moved || off.Magnitude() > 0;
    }
    EXPECT_TRUE(moved);
    engine.Step();
    EXPECT_EQ(go->transform().localPosition, Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(go->transform().localRotation, 0);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0);
}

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
    for (int i = 0; i < 17; ++i) {
        engine.Step();
        EXPECT_GE(shake->shakeAmount, 0);
    }
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0);
}
