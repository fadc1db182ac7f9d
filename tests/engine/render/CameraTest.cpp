/*
 * Checks a camera's mapping between world and screen on a 1920 by 1080 view, in both projections
 * and in both directions, and how the main camera is picked. Screen y runs down from the top edge,
 * so world heights are flipped.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
struct CameraTest : ::testing::Test {
    Engine engine;
    Camera* MakeCamera(bool ortho, Vector3 at, const char* tag = "MainCamera") {
        auto* go = GameObject::Create("cam");
        go->tag = tag;
        go->transform().localPosition = at;
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        cam->SetPixelSize({1920, 1080});
        return cam;
    }
};
} // namespace

TEST_F(CameraTest, OrthographicMapsHalfHeightToHalfTheScreen) {
    Camera* cam = MakeCamera(true, {2, 1, -10});
    cam->orthographicSize = 5;
    // 1080 pixels span twice the orthographic size, 10 units, so one unit is 108 pixels; the top
    // edge at world y 6 lies 5 units above the camera, and 540 - 5 * 108 = 0.
    EXPECT_FLOAT_EQ(cam->PixelsPerUnitAt(0), 108);
    Vector3 centre = cam->WorldToScreenPoint({2, 1, 0});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
    EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({2, 6, 0}).y, 0) << "top edge, y up in the world";
    EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({2, 1, 30}).y, 540) << "depth does not scale orthographic views";
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, PerspectiveScalesByDistance) {
    Camera* cam = MakeCamera(false, {0, 0, -10});
    cam->fieldOfView = 60;
    float near = cam->PixelsPerUnitAt(0), far = cam->PixelsPerUnitAt(10);
    // Ten units from the camera the view is 2 * 10 * tan(30 degrees) = 11.55 units high, so a unit
    // takes about 93.5 pixels.
    EXPECT_NEAR(near, 1080 / (2 * 10 * std::tan(30 * DEG2RAD)), 1e-3f);
    EXPECT_NEAR(far, near / 2, 1e-3f) << "twice as far, half as large";
    EXPECT_EQ(cam->PixelsPerUnitAt(-10), 0) << "at or behind the camera";
    EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({0, 0, 5}).z, 15);
}

TEST_F(CameraTest, WorldScreenRoundTrip) {
    struct Case {
        bool ortho;
        Vector3 world;
    };
    const Case cases[] = {{true, {3, -2, 0}},
                          {true, {-7.5f, 4, 0}},
                          {false, {3, -2, 0}},
                          {false, {1, 2, 8}},
                          {false, {-4, 0.5f, 25}}};
    Camera* cam = MakeCamera(true, {1, 0.5f, -10});
    for (const Case& c : cases) {
        cam->orthographic = c.ortho;
        Vector3 screen = cam->WorldToScreenPoint(c.world);
        // The orthographic inverse takes the world z in this slot, while a perspective view takes
        // the distance that WorldToScreenPoint returned.
        if (c.ortho) screen.z = c.world.z;
        Vector3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f) << c.ortho << " " << c.world.x;
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    }
    cam->orthographic = false;
    EXPECT_FLOAT_EQ(cam->ScreenToWorldPoint({960, 540, 0}).z, 0) << "no distance: the fighters' plane";
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(true, {}, "Untagged");
    Camera* tagged = MakeCamera(true, {});
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    // An untagged camera serves when no tagged one is enabled.
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again first, so that being destroyed is the only thing that rules it out.
    tagged->SetEnabled(true);
    Object::Destroy(&tagged->gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "a camera being destroyed is not used";
}
