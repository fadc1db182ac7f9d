// Backdrops drawn many times the screen's size are rasterised a part at a time. What the screen shows must
// not change for it, and the memory it saves must stay saved while the camera moves about.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteCache.h"

using namespace engine;
using rendertest::Rgba;
using rendertest::SoftwareCanvas;

namespace {

constexpr const char* PLANET = "sprites/stages/orbital/planet.svg";
constexpr const char* BACKDROP = "sprites/stages/skill_backdrop.svg";
constexpr int W = 320, H = 180;

struct SpritePartsTest : ::testing::Test {
    Engine engine;
    SoftwareCanvas parts{W, H}, whole{W, H};
    SpritePartsTest() { whole.painter->SetParts(false); }

    template <class Draw> void Both(Draw draw) {
        for (SoftwareCanvas* c : {&parts, &whole}) {
            c->Clear(20, 30, 40);
            draw(*c->painter);
        }
    }
    // The raster size of `sprite` drawn `longer` pixels across its longer side (from a cache of its own).
    Vector2 RasterSize(const char* sprite, float longer) {
        SoftwareCanvas probe{W, H};
        probe.painter->SetParts(false);
        const Vector2 n = probe.painter->SpriteSize(sprite);
        const float k = longer / std::max(n.x, n.y);
        const SpriteTexture* t = probe.painter->Sprites().Get(sprite, n.x * k, n.y * k);
        return t ? Vector2{float(t->width), float(t->height)} : Vector2{};
    }
    int Differing() {
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Rgba a = parts.At(x, y), b = whole.At(x, y);
                n += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
            }
        return n;
    }
};

} // namespace

TEST_F(SpritePartsTest, ABackdropBiggerThanTheScreenLooksTheSameDrawnFromAPart) {
    // Drawn at their raster's size: the software renderer stretches each copy on its own integer grid, so a
    // scaled part and a scaled whole would differ by that rounding alone.
    const Vector2 planet = RasterSize(PLANET, 594), backdrop = RasterSize(BACKDROP, 594);
    struct Case {
        const char* sprite;
        Rect dst;
        bool flipX, flipY;
    } cases[] = {
        {PLANET, {-250, -40, planet.x, planet.y}, false, false}, // the screen sees the top left of it
        {PLANET, {-200, -420, planet.x, planet.y}, true, false}, // its bottom edge, mirrored
        {PLANET, {-140, -200, planet.x, planet.y}, false, true}, // a middle part, upside down
        {BACKDROP, {-140, -90, backdrop.x, backdrop.y}, false, false},
    };
    for (const Case& c : cases) {
        Both([&](SdlPainter& p) {
            p.DrawSprite(c.sprite, c.dst, Color::White(), BlendMode::ALPHA, 0, c.flipX, c.flipY);
        });
        // A pixel or two where a part's edge rounds differently from the whole; never a shifted drawing.
        EXPECT_LE(Differing(), W * H / 500) << c.sprite << " at " << c.dst.x << "," << c.dst.y;
        EXPECT_LT(parts.painter->Sprites().textureBytes(),
                  SpriteCache::PART_MAX_SHARE * whole.painter->Sprites().textureBytes())
            << c.sprite << ": the part holds less than the whole";
        parts.painter->Sprites().Clear();
        whole.painter->Sprites().Clear();
    }
}

TEST_F(SpritePartsTest, APanningCameraGetsNewPartsAndLetsTheOldOnesGo) {
    SpriteCache& cache = parts.painter->Sprites();
    size_t most = 0;
    int lit = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Across the planet, a screen's width every ten frames.
        const Rect dst{-100.0f - 32.0f * float(frame), -200, 1800, 1800};
        parts.Clear(20, 30, 40);
        parts.painter->DrawSprite(PLANET, dst, Color::White());
        most = std::max(most, cache.textureBytes());
        lit += parts.CountLit(0, 0, W, H) > W * H / 2;
    }
    EXPECT_EQ(lit, 40) << "every frame shows the planet";
    EXPECT_GT(cache.uploads(), 3u) << "the camera left the first part";
    // At most the part in use and the one before it (dropped a frame later), never the whole 1800 px raster.
    EXPECT_LT(most, size_t(1800) * 1800 * 4 / 4);
    EXPECT_LE(cache.TextureCount(), 2);
}

TEST_F(SpritePartsTest, SpritesThatCannotBeCutComeWhole) {
    SpriteCache& cache = parts.painter->Sprites();
    // Mostly on screen: a part would be nearly all of it.
    parts.painter->DrawSprite(PLANET, {-60, -60, 440, 440}, Color::White());
    ASSERT_EQ(cache.TextureCount(), 1);
    // Turned: parts are for unturned draws only.
    parts.painter->DrawSprite(BACKDROP, {-200, -90, 760, 400}, Color::White(), BlendMode::ALPHA, 10);
    // Wholly off screen: nothing is made at all.
    parts.painter->DrawSprite(BACKDROP, {-2000, -90, 760, 400}, Color::White());
    EXPECT_EQ(cache.TextureCount(), 2);
    const SpriteTexture* planet = cache.Get(PLANET, 440, 440);
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->wholeWidth, 0) << "the whole raster, not a part";
}

TEST_F(SpritePartsTest, WithRastersOffTheFrameAJumpShowsAStandInOnlyWhereThePartIsBig) {
    // A camera jump to the planet's far side, at the same size: no texture there holds the new part.
    const auto jump = [](SoftwareCanvas& canvas, float size) {
        SpriteCache& cache = canvas.painter->Sprites();
        cache.SetBackgroundRaster(true);
        canvas.Clear(20, 30, 40);
        canvas.painter->DrawSprite(PLANET, {-100, -200, size, size},
                                   Color::White()); // first shown: made at once
        EXPECT_EQ(cache.pendingCount(), 0u);
        const uint64_t standIns = cache.standIns();
        canvas.Clear(20, 30, 40);
        canvas.painter->DrawSprite(PLANET, {-0.56f * size, -0.6f * size, size, size}, Color::White());
        return cache.standIns() - standIns;
    };
    SoftwareCanvas window{1280, 720};
    EXPECT_EQ(jump(window, 3200), 1u) << "a screen's worth of planet is made off the frame";
    EXPECT_EQ(window.painter->Sprites().pendingCount(), 1u);
    EXPECT_GT(window.CountLit(0, 0, 1280, 720), 1280 * 720 / 2) << "the stand-in shows the planet meanwhile";
    const uint64_t uploads = window.painter->Sprites().uploads();
    window.painter->Sprites().FinishPending();
    EXPECT_EQ(window.painter->Sprites().uploads(), uploads + 1);
    // A backdrop zoomed out until nearly all of it shows: the whole is wanted now, and it too is made off
    // the frame, a small stand-in meanwhile, rather than stall the frame rasterising a backdrop.
    SpriteCache& cache = window.painter->Sprites();
    window.Clear(20, 30, 40);
    window.painter->DrawSprite(BACKDROP, {-600, -400, 2800, 1633}, Color::White()); // a part
    const size_t bytesBefore = cache.textureBytes();
    const uint64_t standInsBefore = cache.standIns();
    window.Clear(20, 30, 40);
    window.painter->DrawSprite(BACKDROP, {-200, -130, 1680, 980}, Color::White());
    EXPECT_EQ(cache.standIns(), standInsBefore + 1);
    EXPECT_EQ(cache.pendingCount(), 1u) << "the whole is on its way";
    EXPECT_LT(cache.textureBytes() - bytesBefore, size_t(1680) * 980 * 4 / 8)
        << "no whole raster on the frame";
    cache.FinishPending();
    // On a small screen the part is a few milliseconds' work: made on the frame, nothing stands in.
    EXPECT_EQ(jump(parts, 1800), 0u);
    EXPECT_EQ(parts.painter->Sprites().pendingCount(), 0u);
}

TEST_F(SpritePartsTest, GeometryShowingAShareOfItsTextureDrawsFromAPart) {
    // A scrolling sky cut to the screen: one quad showing a small share of a texture many screens big, at
    // the raster's own scale (the software renderer rounds magnified texels on its own grid).
    constexpr const char* STARS = "sprites/stages/orbital/stars.svg";
    const Vector2 raster = RasterSize(STARS, 594);
    const float x0 = 178, x1 = 297, y0 = 60, y1 = 119; // raster pixels shown
    const Vector2 uv0{x0 / raster.x, y0 / raster.y}, uv1{x1 / raster.x, y1 / raster.y};
    const Rect q{100, 60, x1 - x0, y1 - y0};
    Vertex quad[4] = {{{q.x, q.y}, Color::White(), uv0},
                      {{q.x + q.width, q.y}, Color::White(), {uv1.x, uv0.y}},
                      {{q.x + q.width, q.y + q.height}, Color::White(), uv1},
                      {{q.x, q.y + q.height}, Color::White(), {uv0.x, uv1.y}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    Both([&](SdlPainter& p) { p.DrawGeometry(STARS, quad, 4, idx, 6); });
    EXPECT_LE(Differing(), W * H / 500);
    EXPECT_LT(parts.painter->Sprites().textureBytes(), whole.painter->Sprites().textureBytes() / 4);
}
