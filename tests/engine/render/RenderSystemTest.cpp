/*
 * Drives the render system through the engine and judges it by the commands a recording painter
 * collects. The fixture sets up a main camera; each test adds objects or passes, renders, and
 * checks order, placement or what was left out. Sorting layers outlive a single engine, so they
 * are reset around each test. Where a test destroys an object, it steps the engine before
 * rendering again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryRenderer.h"
#include "engine/render/RecordingPainter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using Kind = RecordingPainter::Kind;

namespace {
// 1920×1080 view, orthographic size 5: 108 pixels per world unit, world origin at the screen centre.
struct RenderSystemTest : ::testing::Test {
    Engine engine;
    RecordingPainter painter{{1920, 1080}};
    // Initialised from engine, so it must stay declared after it: members are built in declaration
    // order.
    RenderSystem& render = engine.Service<RenderSystem>();
    Camera* camera = nullptr;

    void SetUp() override {
        SortingLayers::Reset();
        auto* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        // The view looks towards +z, so sprites at z = 0 are ten units in front of the camera.
        go->transform().localPosition = {0, 0, -10};
        camera = go->AddComponent<Camera>();
        render.SetPainter(&painter);
    }
    void TearDown() override { SortingLayers::Reset(); }

    SpriteRenderer* Sprite(const std::string& name, Vector3 at = {}, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform().localPosition = at;
        auto* sr = go->AddComponent<SpriteRenderer>();
        // Tests recover the name by cutting off this 8-character prefix and 4-character suffix, so
        // keep the pattern in step with them.
        sr->sprite = "sprites/" + name + ".svg";
        // An explicit size means no sprite dimensions have to be registered with the painter; one
        // unit gives 108 pixels.
        sr->size = {1, 1};
        return sr;
    }
    // Renders one frame and returns its sprites in draw order. The pointers refer to commands held
    // by the painter, so finish with them before the next call, which clears that list.
    std::vector<const RecordingPainter::Command*> Frame() {
        painter.Clear();
        engine.Render();
        return painter.OfKind(Kind::SPRITE);
    }
};
} // namespace

// Layers rank in the order they were added, after the built-in Default. The values are picked so
// that a wrong key shows: ground has order 99 yet comes first through its layer, spark has -5 yet
// comes last, and hero and rival tie at 2, leaving creation order to decide.
TEST_F(RenderSystemTest, SortsByLayerThenOrderThenCreation) {
    SortingLayers::Add("Background");
    SortingLayers::Add("CHARACTER");
    SortingLayers::Add("Effect");
    struct Spec {
        const char* name;
        const char* layer;
        int order;
    };
    const Spec specs[] = {{"spark", "Effect", -5},    {"hero", "CHARACTER", 2},   {"sky", "Background", 0},
                          {"rival", "CHARACTER", 2},  {"shadow", "CHARACTER", 1}, {"ground", "Default", 99},
                          {"hills", "Background", 10}};
    for (const Spec& s : specs) {
        SpriteRenderer* r = Sprite(s.name);
        r->sortingLayerName = s.layer;
        r->sortingOrder = s.order;
    }
    std::vector<std::string> drawn;
    // For "sprites/hero.svg", 16 characters long, this takes 16 - 12 = 4 characters from position
    // 8: "hero".
    for (auto* c : Frame())
        drawn.push_back(c->sprite.substr(8, c->sprite.size() - 12));
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"ground", "sky", "hills", "shadow", "hero", "rival", "spark"}));
    EXPECT_EQ(painter.Commands().front().kind, Kind::RECT) << "the camera background comes first";
}

TEST_F(RenderSystemTest, UnknownSortingLayerDrawsAsDefaultAndWarnsOnce) {
    LogCapture log;
    SpriteRenderer* r = Sprite("a");
    r->sortingLayerName = "Nowhere";
    Frame();
    Frame();
    int lines = 0;
    // The comparison yields 0 or 1, so the sum is the number of log lines naming the layer. Two
    // frames have been rendered by now, so a warning repeated per frame would give 2.
    for (auto& l : log.Lines())
        lines += l.text.find("Nowhere") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(RenderSystemTest, SpritePlacedAndSizedThroughTheCamera) {
    SpriteRenderer* r = Sprite("a", {1, 2, 0});
    r->size = {2, 1};
    r->pivot = {0.5f, 0}; // feet at the position
    auto sprites = Frame();
    ASSERT_EQ(sprites.size(), 1u);
    // World (1, 2) lands at screen (1068, 324), as screen y grows downwards. The pivot is the
    // middle of the bottom edge, so the left side is half the 216 width further left, at 960, and
    // the top is the full 108 height higher, at 216.
    EXPECT_EQ(sprites[0]->dst, (Rect{960 + 108 - 108, 540 - 216 - 108, 216, 108}));
    EXPECT_FLOAT_EQ(sprites[0]->rotationDeg, 0);
    EXPECT_FALSE(sprites[0]->flipX);
}

TEST_F(RenderSystemTest, WorldTransformMirrorsAndRotates) {
    struct Case {
        Vector3 parentScale;
        float rotation; // the sprite's own, degrees counter-clockwise
        bool flipSelf;
        bool expectFlipX, expectFlipY;
        float expectScreenDeg; // clockwise on screen
    };
    // A mirror shows up as flipX with a positive size, never as a negative width. An unmirrored
    // turn changes sign between world and screen, and a mirrored parent changes it once more, so
    // 30 stays 30. Scaling both axes by -1 equals a half turn, which is expected as 180 degrees
    // with no flips.
    const Case cases[] = {
        {{1, 1, 1}, 0, false, false, false, 0},
        {{-1, 1, 1}, 0, false, true, false, 0},     // a fighter facing left
        {{-1, 1, 1}, 0, true, false, false, 0},     // flipX on a mirrored body cancels out
        {{1, 1, 1}, 90, false, false, false, -90},  // counter-clockwise in the world is anticlockwise on
                                                    // screen
        {{-1, 1, 1}, 30, false, true, false, 30},   // a mirrored parent mirrors the child's turn too
        {{-1, -1, 1}, 0, false, false, false, 180}, // both axes: a half turn
        {{2, 3, 1}, 0, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.parentScale.x << "," << c.parentScale.y << " rot " << c.rotation);
        auto* parent = GameObject::Create("body");
        parent->transform().localScale = c.parentScale;
        SpriteRenderer* r = Sprite("arm", {}, &parent->transform());
        r->transform().localRotation = c.rotation;
        r->flipX = c.flipSelf;
        auto sprites = Frame();
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0]->flipX, c.expectFlipX);
        EXPECT_EQ(sprites[0]->flipY, c.expectFlipY);
        // Compares angles modulo a full turn, so -180 passes where 180 is expected: the difference
        // of -360 reduces to 0.
        float deg = std::remainder(sprites[0]->rotationDeg - c.expectScreenDeg, 360.0f);
        EXPECT_NEAR(deg, 0, 1e-3f) << sprites[0]->rotationDeg;
        EXPECT_NEAR(sprites[0]->dst.width, 108 * std::fabs(c.parentScale.x), 1e-2f);
        EXPECT_NEAR(sprites[0]->dst.height, 108 * std::fabs(c.parentScale.y), 1e-2f);
        // The arm is a child of the body, and every case expects exactly one sprite. Both must be
        // gone before the next case renders, hence the step after the destroy.
        Object::Destroy(parent);
        engine.Step();
    }
}

// With the camera at z = -10 the depths are 10 and 20, so the farther sprite comes out half as
// wide. It is still drawn second: layer and order are equal, and creation order decides rather
// than depth.
TEST_F(RenderSystemTest, PerspectiveDepthScalesSprites) {
    camera->orthographic = false;
    Sprite("near", {0, 0, 0});
    Sprite("far", {0, 0, 10});
    Sprite("behind", {0, 0, -20});
    auto sprites = Frame();
    ASSERT_EQ(sprites.size(), 2u) << "behind the camera is not drawn";
    EXPECT_NEAR(sprites[1]->dst.width, sprites[0]->dst.width / 2, 1e-3f);
}

TEST_F(RenderSystemTest, SizeFromPixelsPerUnitAndOffscreenCulling) {
    painter.SetSpriteSize("sprites/a.svg", {216, 108});
    SpriteRenderer* r = Sprite("a");
    // A zero size makes the renderer derive it from the sprite's pixels: 216 / 108 = 2 units by
    // 108 / 108 = 1 unit, which the camera turns back into 216×108 pixels.
    r->size = {};
    r->pixelsPerUnit = 108;
    // Its centre falls at 960 + 50 × 108 = 6360, well beyond the 1920 pixel view.
    Sprite("far", {50, 0, 0});
    auto sprites = Frame();
    ASSERT_EQ(sprites.size(), 1u) << "a sprite far off screen is culled";
    EXPECT_FLOAT_EQ(sprites[0]->dst.width, 216);
    EXPECT_FLOAT_EQ(sprites[0]->dst.height, 108);
}

// Covers three separate ways to hide: a disabled component, an inactive object and a fully
// transparent colour. The fourth sprite stays visible to show that the frame itself did render.
TEST_F(RenderSystemTest, HiddenRenderersAreSkipped) {
    Sprite("a")->SetEnabled(false);
    Sprite("b")->gameObject().SetActive(false);
    Sprite("c")->color.a = 0;
    Sprite("d");
    auto sprites = Frame();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->sprite, "sprites/d.svg");
}

TEST_F(RenderSystemTest, ACameraNotYetPlacedDrawsOnlyItsBackground) {
    Sprite("a");
    camera->placed = false;
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(painter.OfKind(Kind::RECT).size(), 1u) << "the background is cleared";
    // Setting the flag is enough: the next frame draws the sprite with no further set-up.
    camera->placed = true;
    EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(RenderSystemTest, GeometryFollowsTheTransform) {
    auto* go = GameObject::Create("beam");
    go->transform().localPosition = {1, 0, 0};
    go->transform().localScale = {-1, 1, 1};
    auto* g = go->AddComponent<GeometryRenderer>();
    g->sprite = "sprites/beam.svg";
    g->blend = BlendMode::ADDITIVE;
    g->color = {1, 1, 1, 0.5f};
    g->vertices = {
        {{0, 0}, Color::White(), {0, 0}}, {{1, 0}, Color::White(), {1, 0}}, {{0, 1}, Color::White(), {0, 1}}};
    Frame();
    auto geo = painter.OfKind(Kind::GEOMETRY);
    ASSERT_EQ(geo.size(), 1u);
    ASSERT_EQ(geo[0]->vertices.size(), 3u);
    EXPECT_EQ(geo[0]->blend, BlendMode::ADDITIVE);
    // Vertices are scaled, moved by the object's position and then projected. Vertex 1 has local x
    // = 1, so 1 + (-1 × 1) = 0 in the world, the screen centre at 960.
    EXPECT_EQ(geo[0]->vertices[0].position, (Vector2{960 + 108, 540}));
    EXPECT_EQ(geo[0]->vertices[1].position, (Vector2{960, 540})) << "mirrored: +x local points left";
    EXPECT_EQ(geo[0]->vertices[2].position, (Vector2{960 + 108, 540 - 108}));
    // The component's colour multiplies the vertex colour: 1 × 0.5 = 0.5.
    EXPECT_FLOAT_EQ(geo[0]->vertices[2].color.a, 0.5f);
}

// Lower order values run first and equal ones keep the order they were added in, so the passes are
// registered out of order on purpose. The callbacks capture locals by reference, so no frame may
// be rendered once the test body has returned.
TEST_F(RenderSystemTest, PassesRunAfterTheWorldInOrder) {
    std::vector<std::string> calls;
    render.AddPass(RenderSystem::UI_PASS_ORDER, [&](Painter&) { calls.push_back("ui"); });
    int debug = render.AddPass(200, [&](Painter&) { calls.push_back("debug"); });
    render.AddPass(10, [&](Painter& p) {
        calls.push_back("fx");
        EXPECT_EQ(painter.OfKind(Kind::SPRITE).size(), 1u) << "world first";
    });
    render.AddPass(10, [&](Painter&) { calls.push_back("fx2"); });
    Sprite("a");
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"fx", "fx2", "ui", "debug"}));
    calls.clear();
    render.RemovePass(debug);
    int added = 0;
    render.AddPass(50, [&](Painter&) {
        // The counter lets only the first run add a pass; otherwise another one would pile up on
        // each frame. Its order of 0 would put it ahead of the pass now running, and on the next
        // frame it does come first.
        if (!added++) render.AddPass(0, [&](Painter&) { calls.push_back("late"); });
    });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"fx", "fx2", "ui"}))
        << "a pass added inside a pass waits a frame";
    calls.clear();
    Frame();
    EXPECT_EQ(calls.front(), "late");
}

TEST_F(RenderSystemTest, NoPainterNoWork) {
    bool ran = false;
    render.AddPass(0, [&](Painter&) { ran = true; });
    // Replaces the painter set by the fixture. The recorder can then show nothing, so the test
    // looks at the pass flag and the system's own draw order, which stays empty despite a visible
    // sprite.
    render.SetPainter(nullptr);
    Sprite("a");
    engine.Render();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(render.LastDrawOrder().empty());
}

TEST_F(RenderSystemTest, NoCameraStillRunsOverlays) {
    // The fixture's camera pointer must not be used after this.
    Object::Destroy(&camera->gameObject());
    engine.Step();
    bool ran = false;
    render.AddPass(RenderSystem::UI_PASS_ORDER, [&](Painter&) { ran = true; });
    Sprite("a");
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(ran);
}

TEST_F(RenderSystemTest, AFadingGroupDrawsIntoOneLayerFadedAsAWhole) {
    // A body of two overlapping parts, a spark sorted between its runs, and a bystander.
    auto body = std::make_shared<RenderGroup>();
    SpriteRenderer* torso = Sprite("torso");
    SpriteRenderer* arm = Sprite("arm");
    SpriteRenderer* spark = Sprite("spark");
    SpriteRenderer* leg = Sprite("leg");
    SpriteRenderer* other = Sprite("other");
    int order = 0;
    for (SpriteRenderer* r : {torso, arm, spark, leg, other})
        r->sortingOrder = order++;
    // Membership is by shared pointer, so one write to the group's alpha reaches all three parts.
    torso->group = arm->group = leg->group = body;

    // Turns a frame into a short string: "[" opens a layer, "]40 " closes one at 40 percent, and
    // sprites appear by name. Other commands, such as the camera background, are left out.
    // Rounding keeps a float like 0.4 from being cut down to 39.
    auto Trace = [&] {
        painter.Clear();
        engine.Render();
        std::string t;
        for (const auto& c : painter.Commands()) {
            if (c.kind == Kind::BEGIN_LAYER) t += "[";
            if (c.kind == Kind::END_LAYER)
                t += "]" + std::to_string(int(std::lround(c.strength * 100))) + " ";
            if (c.kind == Kind::SPRITE) {
                t += c.sprite.substr(8, c.sprite.size() - 12) + " ";
                EXPECT_EQ(c.color.a, 1.0f) << "parts draw opaque; the layer carries the fade";
            }
        }
        return t;
    };
    struct Case {
        float alpha;
        const char* trace;
    } cases[] = {
        {1.0f, "torso arm spark leg other "},           // opaque: no layer at all
        {0.4f, "[torso arm ]40 spark [leg ]40 other "}, // each run of the group is one layer
        {0.0f, "spark other "},                         // gone: nothing of it is drawn
    };
    // The same objects serve all cases and only the alpha changes, so nothing may carry over from
    // one frame to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        body->alpha = c.alpha;
        EXPECT_EQ(Trace(), c.trace);
    }
}
