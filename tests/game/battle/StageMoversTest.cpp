/*
 * Checks the components that move stage scenery: bands that recycle their pieces, drifters that
 * wrap between two ends, a spinner, a sky scrolled by texture offset and a layer that follows the
 * camera. The tests build an engine, create objects, set component fields, step a fixed number of
 * frames and compare the result with numbers worked out by hand. One step is a sixtieth of a
 * second, so a speed of 60 moves one unit per frame. The scrolling sky is also rendered into a
 * recording painter, whose vertices are then measured in pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingPainter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/CameraParallax.h"
#include "game/battle/InGameManager.h"
#include "game/battle/Parallax.h"
#include "game/battle/ParallaxChar.h"
#include "game/battle/ParallaxSpr.h"
#include "game/battle/Rotate.h"
#include "game/battle/StageObjectMove.h"
#include "game/fighter/MapInfo.h"

using namespace vaeloria;
using engine::GameObject;

namespace {
// Makes the pieces children of the band and fills sprList in the order of xs, so index i in a test
// is the i-th number passed in. The band itself is never positioned, so a piece's local x is also
// its world x. The y of 7 and z of 3 are there to show that a wrap leaves them alone.
ParallaxSpr* MakeBand(Direction dir, float speed, std::initializer_list<float> xs) {
    auto* band = GameObject::Create("band");
    auto* spr = band->AddComponent<ParallaxSpr>();
    spr->direction = dir;
    spr->speed = speed;
    // The x lists in the tests are spaced by this same width, so neighbouring pieces touch and a
    // piece put back in the wrong place shows up as a wrong number.
    spr->sprWidth = 100;
    int i = 0;
    for (float x : xs) {
        auto* piece = GameObject::Create("piece" + std::to_string(i++), &band->transform());
        piece->transform().localPosition = {x, 7, 3};
        spr->sprList.push_back(&piece->transform());
    }
    return spr;
}
float X(ParallaxSpr* s, int i) {
    return s->sprList[i]->position().x;
}
} // namespace

// One step takes the pieces to -50.5, 49.5 and 149.5. The first is now beyond endPoint -50, so it
// goes one sprWidth behind the last, to 149.5 + 100 = 249.5, and startIndex moves on to piece 1,
// which now leads the band.
TEST(StageMoversTest, ParallaxSprAdvancesThePieceThatPassedTheEnd) {
    engine::Engine engine;
    // Leftward step of 1 unit per frame: speed 60.
    ParallaxSpr* s = MakeBand(Direction::LEFT, 60, {-49.5f, 50.5f, 150.5f});
    s->endPoint = -50;
    engine.Step();
    EXPECT_EQ(s->startIndex, 1);
    EXPECT_NEAR(X(s, 1), 49.5f, 1e-4);
    EXPECT_NEAR(X(s, 2), 149.5f, 1e-4);
    EXPECT_NEAR(X(s, 0), 249.5f, 1e-4);
    // Only x moves.
    EXPECT_FLOAT_EQ(s->sprList[0]->position().y, 7);
    EXPECT_FLOAT_EQ(s->sprList[0]->position().z, 3);
}

TEST(StageMoversTest, ParallaxSprMirrorsToTheRightAndIgnoresOtherDirections) {
    engine::Engine engine;
    // The mirror image of the leftward band: the lead piece reaches 150.5, passes 150 and is put
    // at -49.5 - 100 = -149.5, behind the last piece.
    ParallaxSpr* right = MakeBand(Direction::RIGHT, 60, {149.5f, 49.5f, -50.5f});
    right->endPoint = 150;
    // UP is not a direction the band scrolls in, so its pieces must keep their x although the
    // speed is set.
    ParallaxSpr* still = MakeBand(Direction::UP, 60, {0, 100, 200});
    engine.Step();
    EXPECT_EQ(right->startIndex, 1);
    EXPECT_NEAR(X(right, 1), 50.5f, 1e-4);
    EXPECT_NEAR(X(right, 2), -49.5f, 1e-4);
    EXPECT_NEAR(X(right, 0), -149.5f, 1e-4);
    EXPECT_FLOAT_EQ(X(still, 0), 0);
    EXPECT_FLOAT_EQ(X(still, 2), 200);
    // Far from the end: every piece just moves by the step, the band keeps its spacing.
    ParallaxSpr* band = MakeBand(Direction::LEFT, 60, {0, 100, 200});
    // The end is out of reach in ten frames, so no piece wraps and startIndex has to stay 0.
    band->endPoint = -1000;
    for (int i = 0; i < 10; ++i)
        engine.Step();
    EXPECT_EQ(band->startIndex, 0);
    EXPECT_NEAR(X(band, 0), -10, 1e-3);
    EXPECT_NEAR(X(band, 2), 190, 1e-3);
}

// A wrap puts the object exactly on startPosition, with no step added in that frame: the first
// case expects 400, not 399. The cases that do not wrap move by speed / 60, so 60 gives -1 to the
// left and 120 gives 2 to the right. DOWN leaves x as it was.
TEST(StageMoversTest, StageObjectMoveWrapsBetweenItsEnds) {
    engine::Engine engine;
    struct Case {
        Direction dir;
        float x, start, end, speed, expected;
    } cases[] = {
        {Direction::LEFT, -500, 400, -300, 60, 400}, // already past the end: jumps on the first frame
        {Direction::LEFT, 0, 400, -300, 60, -1},      {Direction::RIGHT, 0, -400, 300, 120, 2},
        {Direction::RIGHT, 300, -400, 300, 60, -400}, // exactly at the end counts as past it
        {Direction::DOWN, 5, -400, 300, 60, 5},
    };
    // Kept in the order of cases, so the check loop can pair object i with case i after the one
    // shared step.
    std::vector<GameObject*> objects;
    for (const Case& k : cases) {
        auto* go = GameObject::Create("drifter");
        go->transform().localPosition = {k.x, 11, 0};
        auto* m = go->AddComponent<StageObjectMove>();
        m->moveDirection = k.dir;
        m->startPosition = k.start;
        m->endPosition = k.end;
        m->moveSpeed = k.speed;
        objects.push_back(go);
    }
    engine.Step();
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_NEAR(objects[i]->transform().position().x, cases[i].expected, 1e-4) << "case " << i;
        EXPECT_FLOAT_EQ(objects[i]->transform().position().y, 11);
    }
}

// 300 units per second is 5 per frame, so 1000 becomes 995 after one step and 700 after sixty. The
// object that starts on -1000 is put at 1000 with its y and z unchanged.
TEST(StageMoversTest, ParallaxCharDriftsAt300PerSecondAndWrapsAtMinus1000) {
    engine::Engine engine;
    auto* drifter = GameObject::Create("cloud");
    drifter->transform().localPosition = {1000, 40, 9};
    drifter->AddComponent<ParallaxChar>();
    auto* edge = GameObject::Create("edge");
    edge->transform().localPosition = {-1000, 70, 2};
    edge->AddComponent<ParallaxChar>();
    engine.Step(); // Start, then the first drift
    EXPECT_NEAR(drifter->transform().localPosition.x, 995, 1e-3);
    EXPECT_EQ(edge->transform().localPosition, engine::Vector3(1000, 70, 2));
    for (int i = 0; i < 59; ++i)
        engine.Step();
    EXPECT_NEAR(drifter->transform().localPosition.x, 700, 1e-2);
    EXPECT_FLOAT_EQ(drifter->transform().localPosition.y, 40);
}

// The turn is shown through the x scale, which is the starting scale times the cosine of the
// angle: 2 at 0 degrees, 0 at 90 and -2 at 180. The y scale and the object's own rotation of 15
// must not change.
TEST(StageMoversTest, RotateTurns100DegreesPerSecondAboutTheVerticalAxis) {
    engine::Engine engine;
    auto* ring = GameObject::Create("ring");
    ring->transform().localRotation = 15;
    ring->transform().localScale = {2, 3, 1};
    auto* r = ring->AddComponent<Rotate>();
    for (int i = 0; i < 54; ++i) // 0.9 s: 90 degrees, edge-on
        engine.Step();
    EXPECT_NEAR(r->angle.y, 90, 1e-2);
    EXPECT_NEAR(ring->transform().localScale.x, 0, 1e-3);
    EXPECT_FLOAT_EQ(ring->transform().localScale.y, 3);
    EXPECT_FLOAT_EQ(ring->transform().localRotation, 15);
    for (int i = 0; i < 54; ++i) // 180 degrees: the back face, mirrored
        engine.Step();
    EXPECT_NEAR(ring->transform().localScale.x, -2, 1e-3);
}

TEST(StageMoversTest, ParallaxScrollsWithGameTimeEvenWhilePausedAndDrawsWrapped) {
    engine::Engine engine;
    auto* camGo = GameObject::Create("cam");
    camGo->tag = "MainCamera";
    camGo->AddComponent<engine::Camera>()->orthographicSize = 540; // 1 unit per pixel
    // The renderer's layer and order are set before Parallax is added, because the checks below
    // expect Parallax to hold them with no step in between. The size is different: it is changed
    // later in this test and the next render uses the new value.
    auto* sky = GameObject::Create("sky");
    auto* sr = sky->AddComponent<engine::SpriteRenderer>();
    sr->sprite = "sprites/stages/sky.svg";
    sr->size = {400, 200};
    sr->sortingLayerName = "Background";
    sr->sortingOrder = 3;
    auto* p = sky->AddComponent<Parallax>();
    p->speed = 0.25f;
    EXPECT_FALSE(sr->enabled()); // Parallax draws the sprite itself
    EXPECT_EQ(p->sortingLayerName, "Background");
    EXPECT_EQ(p->sortingOrder, 3);

    // Sixty paused frames are one second, so the offset must still reach 0.25 * 1 = 0.25.
    // PauseGame is static and outlives this test's engine, so the pause is lifted before the
    // checks.
    InGameManager::PauseGame(true);
    for (int i = 0; i < 60; ++i)
        engine.Step();
    InGameManager::PauseGame(false);
    EXPECT_NEAR(p->offset.x, 0.25f, 1e-5);

    engine::RecordingPainter painter;
    engine.Service<engine::RenderSystem>().SetPainter(&painter);
    engine.Render();
    // The offset splits the 400-wide sky into two quads of six vertices each. It is centred on a
    // 1920-pixel screen and covers pixels 760 to 1160; the left piece is the 0.75 of the texture
    // after the offset, 300 pixels wide, and ends at 1060.
    auto geo = painter.OfKind(engine::RecordingPainter::Kind::GEOMETRY);
    ASSERT_EQ(geo.size(), 2u) << "one draw per piece";
    ASSERT_EQ(geo[0]->vertices.size(), 6u);
    ASSERT_EQ(geo[1]->vertices.size(), 6u);
    EXPECT_TRUE(painter.OfKind(engine::RecordingPainter::Kind::SPRITE).empty());
    // Left piece shows texture 0.25..1 over the first 300 pixels; the right piece 0..0.25.
    const auto range = [](const engine::RecordingPainter::Command* c, float engine::Vector2::*axis, bool uv) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : c->vertices)
            lo = std::min(lo, (uv ? v.uv : v.position).*axis),
            hi = std::max(hi, (uv ? v.uv : v.position).*axis);
        return std::pair(lo, hi);
    };
    EXPECT_FLOAT_EQ(range(geo[0], &engine::Vector2::x, true).first, 0.25f);
    EXPECT_FLOAT_EQ(range(geo[1], &engine::Vector2::x, true).second, 0.25f);
    EXPECT_NEAR(range(geo[0], &engine::Vector2::x, false).second, 960 - 200 + 300, 1e-2);

    // A sky wider than the screen is cut to it, its texture coordinates with it; a piece wholly off screen is
    // not drawn at all.
    sr->size = {4000, 200};
    // Drops the first render's commands so that only the next one is counted. The pointers in geo
    // refer to those commands, so geo is fetched again after the render.
    painter.Clear();
    engine.Render();
    geo = painter.OfKind(engine::RecordingPainter::Kind::GEOMETRY);
    ASSERT_EQ(geo.size(), 1u) << "the right piece starts past the screen's right edge";
    const auto [x0, x1] = range(geo[0], &engine::Vector2::x, false);
    const auto [u0, u1] = range(geo[0], &engine::Vector2::x, true);
    EXPECT_NEAR(x0, 0, 1e-2);
    EXPECT_NEAR(x1, 1920, 1e-2);
    // The left piece spans x -1040..1960 with u 0.25..1: the screen shows u 0.51..0.99.
    EXPECT_NEAR(u0, 0.25f + 1040.0f / 4000, 1e-4);
    // The piece begins at pixel -1040, so the screen's right edge at 1920 lies 2960 pixels into
    // it, and 0.25 + 2960 / 4000 = 0.99.
    EXPECT_NEAR(u1, 0.25f + 2960.0f / 4000, 1e-4);
}

// The layer's x is its starting x plus factorX times the camera's distance from cameraStartPoint.
// A result of 15 after one frame proves that the layer read the camera after Pan moved it to 110;
// reading it earlier, at 100, would have left the layer at 10.
TEST(StageMoversTest, CameraParallaxFollowsTheCameraByItsFactorAfterTheCameraMoved) {
    engine::Engine engine;
    auto* stage = GameObject::Create("stage");
    stage->tag = "MAP";
    stage->AddComponent<MapInfo>()->cameraStartPoint = {100, 50, -520};
    auto* far = GameObject::Create("far", &stage->transform());
    far->transform().localPosition = {10, 20, 0};
    far->AddComponent<CameraParallax>()->factorX = 0.5f;
    // A drifting child keeps drifting while its group slides.
    auto* cloud = GameObject::Create("cloud", &far->transform());
    auto* move = cloud->AddComponent<StageObjectMove>();
    move->moveDirection = Direction::LEFT;
    move->moveSpeed = 60;
    // The ends are far enough apart that the cloud cannot wrap during the test, so its drift stays
    // a plain sum.
    move->startPosition = 5000;
    move->endPosition = -5000;

    auto* cam = GameObject::Create("cam");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    // Moves the camera during the frame's updates, as the battle camera does in LateUpdate.
    struct Pan : engine::Component {
        void LateUpdate() override { transform().localPosition.x += 10; }
    };
    // The camera's y is 250 above the start point's, so a layer that followed in y as well would
    // not stay at 20.
    cam->transform().localPosition = {100, 300, -520};
    cam->AddComponent<Pan>();

    engine.Step();
    // Camera at x 110: 10 from the start point, so the layer is 5 to the right; y does not follow.
    EXPECT_NEAR(far->transform().localPosition.x, 15, 1e-4);
    EXPECT_FLOAT_EQ(far->transform().localPosition.y, 20);
    for (int i = 0; i < 9; ++i)
        engine.Step();
    // After ten frames the camera is at 200, which is 100 from the start point, and half of that
    // is 50.
    EXPECT_NEAR(far->transform().localPosition.x, 10 + 50, 1e-3);
    // Ten frames of drift at 1 unit per frame on top of the group's 50.
    EXPECT_NEAR(cloud->transform().position().x, 10 + 50 - 10, 1e-3);

    far->SetActive(false); // a disabled layer stays where it is
    // Pan takes the camera on to 210, which would put an active layer at 65.
    engine.Step();
    EXPECT_NEAR(far->transform().localPosition.x, 60, 1e-3);
}
