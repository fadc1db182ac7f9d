/*
 * Draws through an SdlPainter onto a software canvas and reads the pixels back, so blending,
 * fills, clips, slices, materials, text and blur are checked by what they leave on the canvas. The
 * fixture builds an engine, temporary assets and a canvas for a test, and the painter is a
 * reference into that canvas. Other tests ask the sprite and text caches for texture, upload and
 * eviction counts, since a wasted raster would not show in the pixels. Counts and pixels build up
 * within a test, so the order of draws, clears and frame starts matters.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"

using namespace engine;
using namespace rendertest;

namespace {
constexpr const char* SQUARE = "sprites/sandbox/square.svg"; // solid #ff8800
constexpr const char* HALVES = "sprites/sandbox/halves.svg"; // left red, right blue
constexpr const char* PANEL = "sprites/sandbox/panel.svg";   // 8 px white border round #203040
constexpr const char* DOT = "sprites/sandbox/dot.svg";       // green disc r=10 in 32×32

// The ranges leave room for rounding and scaling: #ff8800 is 255, 136, 0, which sits well inside
// them, while white fails on blue and red fails on green.
bool IsOrange(Rgba p) {
    return p.r > 200 && p.g > 100 && p.g < 170 && p.b < 40;
}

struct SdlPainterTest : ::testing::Test {
    Engine engine;
    TempAssets assets;
    SoftwareCanvas canvas;
    SdlPainter& painter = *canvas.painter;
};
} // namespace

TEST_F(SdlPainterTest, SpriteFillsItsRectOnly) {
    painter.DrawSprite(SQUARE, {20, 30, 40, 50}, Color::White());
    EXPECT_TRUE(IsOrange(canvas.At(40, 55)));
    EXPECT_TRUE(IsOrange(canvas.At(21, 31)));
    // CountLit takes two corners, not a width and height, so {20, 30, 40, 50} becomes 20, 30 to
    // 60, 80. Equal counts for the canvas and the rect mean that nothing was lit outside it.
    EXPECT_EQ(canvas.CountLit(0, 0, 256, 256), canvas.CountLit(20, 30, 60, 80));
    EXPECT_NEAR(canvas.CountLit(20, 30, 60, 80), 40 * 50, 80);
}

TEST_F(SdlPainterTest, TintAndAlphaScaleColour) {
    painter.DrawSprite(SQUARE, {0, 0, 32, 32}, {0, 1, 1, 1});     // tint kills red
    painter.DrawSprite(SQUARE, {64, 0, 32, 32}, {1, 1, 1, 0.5f}); // half over black
    Rgba tinted = canvas.At(16, 16), faded = canvas.At(80, 16);
    EXPECT_LT(tinted.r, 10);
    // Half alpha over black leaves 255 * 0.5 = 127.5 of the red, and the tolerance accepts 122 to
    // 134.
    EXPECT_NEAR(faded.r, 128, 6);
}

TEST_F(SdlPainterTest, FlipsMirrorThePixels) {
    // Stretched to 128 px, the sprite changes colour at x = 64, so x = 10 reads the left half and
    // x = 118 the right. A horizontal flip has to swap the two readings.
    painter.DrawSprite(HALVES, {0, 0, 128, 64}, Color::White());
    EXPECT_GT(canvas.At(10, 32).r, 200);
    EXPECT_GT(canvas.At(118, 32).b, 200);
    canvas.Clear();
    painter.DrawSprite(HALVES, {0, 0, 128, 64}, Color::White(), BlendMode::ALPHA, 0, /*flipX=*/true);
    EXPECT_GT(canvas.At(10, 32).b, 200);
    EXPECT_GT(canvas.At(118, 32).r, 200);
    canvas.Clear();
    // Rotating by 180 looks like flipping both axes.
    painter.DrawSprite(HALVES, {0, 0, 128, 64}, Color::White(), BlendMode::ALPHA, 180);
    // The blue half can land here only if the turn is about the rect's centre, which carries (118,
    // 32) to (10, 32). A turn about a corner would move the sprite out of its rect.
    EXPECT_GT(canvas.At(10, 32).b, 200);
}

TEST_F(SdlPainterTest, AdditiveBlendAddsLight) {
    painter.DrawRect({0, 0, 64, 64}, {1, 0, 0, 1});
    // Plain alpha blending would let the opaque green replace the red. Adding keeps both channels
    // near 255, which is why red is checked as well as green.
    painter.DrawRect({0, 0, 64, 64}, {0, 1, 0, 1}, BlendMode::ADDITIVE);
    Rgba p = canvas.At(32, 32);
    EXPECT_GT(p.r, 240);
    EXPECT_GT(p.g, 240);
}

TEST(SpriteCacheBuckets, BucketsGrowInQuarterStepsAndCoverTheRequest) {
    int previous = 0;
    // The sizes must stay in ascending order, because each bucket is compared with the one before
    // it.
    for (float px : {1.0f, 16.0f, 17.0f, 63.0f, 100.0f, 512.0f, 1080.0f, 2000.0f}) {
        int b = SpriteCache::BucketSize(px);
        EXPECT_GE(b, px);
        // The bound allows one quarter step plus a pixel of rounding, with a floor of 16 for tiny
        // draws. A request for 1 px may get 16, and one for 100 px may get at most 127.
        EXPECT_LE(b, std::max(16.0f, px * 1.26f + 1)) << px;
        EXPECT_GE(b, previous);
        previous = b;
    }
    // Past the cap a bucket no longer covers the request, so the lower bound checked in the loop
    // holds only for sizes up to 4096.
    EXPECT_EQ(SpriteCache::BucketSize(100000), 4096);
}

TEST_F(SdlPainterTest, SvgTweenReusesOneRasterBucket) {
    // The 21 sizes from 100 to 110 must all fall in one bucket, or a tween would rasterise the SVG
    // again while it runs.
    for (float s = 100; s <= 110; s += 0.5f)
        painter.DrawSprite(SQUARE, {0, 0, s, s}, Color::White());
    EXPECT_EQ(painter.Sprites().TextureCount(), 1);
    painter.DrawSprite(SQUARE, {0, 0, 220, 220}, Color::White());
    EXPECT_EQ(painter.Sprites().TextureCount(), 2) << "a clearly larger draw rasterises sharper";
    painter.DrawSprite(SQUARE, {0, 0, 105, 105}, Color::White());
    EXPECT_EQ(painter.Sprites().TextureCount(), 2);
}

TEST_F(SdlPainterTest, SvgRasterNeverExceedsTheScreensLimitAndSaysSoOnce) {
    // The default limit follows the canvas: a longer side of 256 px gives 512.
    EXPECT_EQ(painter.Sprites().maxRaster(), 2 * std::max(canvas.surface->w, canvas.surface->h));
    painter.Sprites().SetMaxRaster(300);
    LogCapture log;
    for (float s : {5000.0f, 270000.0f})
        painter.Sprites().Get(SQUARE, s, s);
    painter.Sprites().Get(SQUARE, 100, 100);
    // The second texture comes from the 100 px request, which is under the limit and keeps its own
    // bucket.
    EXPECT_EQ(painter.Sprites().TextureCount(), 2)
        << "both huge requests share the largest bucket within 300";
    const SpriteTexture* t = painter.Sprites().Get(SQUARE, 270000, 270000);
    ASSERT_TRUE(t);
    EXPECT_LE(std::max(t->width, t->height), 300);
    // Buckets lie about a quarter apart, so the largest one that fits in 300 must be above 300 /
    // 1.25 = 240. A smaller result would mean that a usable bucket was passed over.
    EXPECT_GT(std::max(t->width, t->height), 240) << "the largest bucket within the limit";
    // Three requests went over the limit by now, counting the one just above, yet a single line is
    // expected for the sprite.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("square.svg"));
}

TEST_F(SdlPainterTest, MissingSpriteLogsOnceAndDrawsNoFill) {
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        painter.DrawSprite("sprites/sandbox/nope.svg", {10, 10, 50, 50}, Color::White());
    // Only lines naming the file are counted, so unrelated log output cannot upset the result.
    int lines = 0;
    for (const LogLine& l : log.Lines())
        lines += l.text.find("nope.svg") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    // The region is the 10 to 60 rect pulled in by 2 px on each side, which leaves room for a thin
    // frame along its edge.
    EXPECT_EQ(canvas.CountLit(12, 12, 58, 58), 0) << "at most a frame, never a filled box";
    EXPECT_EQ(painter.SpriteSize("sprites/sandbox/nope.svg"), Vector2{});
}

TEST_F(SdlPainterTest, NaturalSizeIsTheSvgDocumentSize) {
    EXPECT_EQ(painter.SpriteSize(HALVES), (Vector2{64, 32}));
}

// One row of the fill table: a fill, the share it should cover and two probe regions. The regions
// stay a few pixels clear of the fill's boundary, and a zero-sized one makes its check pass
// trivially, as the full and empty fills need.
struct FillCase {
    FillSpec fill;
    float covered;   // expected fraction of the 100×100 rect
    Rect mustBeLit;  // a region inside the filled part
    Rect mustBeDark; // a region inside the unfilled part
};

TEST_F(SdlPainterTest, FillAmountsCoverTheirShareOfTheRect) {
    // Origin 0 starts at the left for horizontal fills and at the bottom for vertical ones, and
    // origin 1 at the opposite edge. A vertical 0.3 from the bottom of 100 px lights y = 70 to
    // 100, so the probes use 75 to 98 and 2 to 67. For radial fills 0, 1 and 2 start at the
    // bottom, right and top.
    const FillCase cases[] = {
        {{FillMethod::HORIZONTAL, 0.5f, 0}, 0.5f, {2, 2, 45, 96}, {55, 2, 43, 96}},
        {{FillMethod::HORIZONTAL, 0.25f, 1}, 0.25f, {80, 2, 18, 96}, {2, 2, 70, 96}},
        {{FillMethod::VERTICAL, 0.3f, 0}, 0.3f, {2, 75, 96, 23}, {2, 2, 96, 65}},
        {{FillMethod::VERTICAL, 0.5f, 1}, 0.5f, {2, 2, 96, 45}, {2, 55, 96, 43}},
        // From the bottom, clockwise on screen: the first quarter sweeps into the bottom-left.
        {{FillMethod::RADIAL_360, 0.25f, 0, true}, 0.25f, {5, 55, 40, 40}, {55, 5, 40, 90}},
        {{FillMethod::RADIAL_360, 0.25f, 0, false}, 0.25f, {55, 55, 40, 40}, {5, 5, 40, 90}},
        {{FillMethod::RADIAL_360, 0.5f, 2, true}, 0.5f, {55, 5, 40, 90}, {5, 5, 40, 90}},
        {{FillMethod::RADIAL_360, 0.75f, 1, true}, 0.75f, {5, 55, 90, 40}, {55, 5, 40, 40}},
        {{FillMethod::RADIAL_360, 1.0f, 0, true}, 1.0f, {2, 2, 96, 96}, {0, 0, 0, 0}},
        {{FillMethod::HORIZONTAL, 0.0f, 0}, 0.0f, {0, 0, 0, 0}, {2, 2, 96, 96}},
    };
    for (const FillCase& c : cases) {
        // Names the failing row, since the assertions below share the same source lines for the
        // whole table.
        SCOPED_TRACE(testing::Message() << "method " << int(c.fill.method) << " amount " << c.fill.amount
                                        << " origin " << c.fill.origin << " cw " << c.fill.clockwise);
        // Without this the pixels of the previous row would still be lit and would spoil both the
        // share and the dark region.
        canvas.Clear();
        painter.DrawSpriteFilled(SQUARE, {0, 0, 100, 100}, Color::White(), c.fill);
        // The rect holds 10000 pixels, so the tolerance of 0.03 is 300 of them.
        EXPECT_NEAR(canvas.CountLit(0, 0, 100, 100) / 10000.0f, c.covered, 0.03f);
        EXPECT_EQ(canvas.CountLit(100, 0, 256, 256), 0);
        // Turns a position and size into the two corners CountLit wants: {80, 2, 18, 96} becomes
        // 80, 2 to 98, 98.
        auto lit = [&](const Rect& r) {
            return canvas.CountLit(int(r.x), int(r.y), int(r.x + r.width), int(r.y + r.height));
        };
        // The software rasteriser may leave a pixel or two on the fan's diagonal seams.
        EXPECT_GE(lit(c.mustBeLit), int(c.mustBeLit.width * c.mustBeLit.height * 0.98f));
        EXPECT_EQ(lit(c.mustBeDark), 0);
    }
}

TEST_F(SdlPainterTest, ClipStackIntersectsAndPops) {
    painter.PushClip({0, 0, 100, 100});
    painter.PushClip({50, 50, 100, 100});
    painter.DrawRect({0, 0, 256, 256}, {1, 0, 0, 1});
    // The clips 0..100 and 50..150 overlap in 50..100 on both axes. The equal count for that
    // square on the next line shows that the lit pixels are in the right place.
    EXPECT_EQ(canvas.CountLit(0, 0, 256, 256), 50 * 50);
    EXPECT_EQ(canvas.CountLit(50, 50, 100, 100), 50 * 50);
    painter.PopClip();
    painter.DrawRect({0, 0, 256, 256}, {0, 0, 1, 1});
    // Popping must bring back the outer clip as it was pushed, not leave the intersection in
    // force.
    EXPECT_EQ(canvas.CountLit(0, 0, 256, 256), 100 * 100);
    painter.PushClip({200, 200, 20, 20}); // disjoint from the open 0..100 clip
    canvas.ClearPixels();
    painter.DrawRect({0, 0, 256, 256}, {0, 1, 0, 1});
    // Sprites and plain rects are both tried, so neither kind of draw may ignore an empty clip.
    painter.DrawSprite(SQUARE, {0, 0, 256, 256}, Color::White());
    EXPECT_EQ(canvas.CountLit(0, 0, 256, 256), 0) << "an empty intersection clips everything";
    painter.PopClip();
    painter.PopClip();
    painter.DrawRect({0, 0, 256, 256}, {0, 1, 0, 1});
    // Three pushes have now met three pops, so drawing must reach the full canvas again.
    EXPECT_EQ(canvas.CountLit(0, 0, 256, 256), 256 * 256);
}

TEST_F(SdlPainterTest, UnbalancedPopClipLogsAndKeepsDrawing) {
    LogCapture log;
    // Nothing was pushed, so this pop finds an empty stack. It must log and leave drawing
    // unclipped, which the 10 by 10 rect then shows with its 100 pixels.
    painter.PopClip();
    EXPECT_TRUE(log.Contains("PopClip"));
    painter.DrawRect({0, 0, 10, 10}, Color::White());
    EXPECT_EQ(canvas.CountLit(0, 0, 256, 256), 100);
}

TEST_F(SdlPainterTest, NineSliceKeepsBordersUnstretched) {
    painter.DrawSpriteSliced(PANEL, {10, 10, 200, 100}, Color::White(), 8);
    auto isWhite = [](Rgba p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    auto isInner = [](Rgba p) { return p.r < 50 && p.g > 30 && p.g < 70 && p.b > 50 && p.b < 90; };
    // With the panel at x = 10 to 210 and y = 10 to 110, an 8 px border covers x = 10 to 18 on the
    // left, 202 to 210 on the right and y = 102 to 110 at the bottom. The samples are taken on
    // both sides of those lines, so a stretched border would fail.
    EXPECT_TRUE(isWhite(canvas.At(13, 60)));  // left border, 8 px wide
    EXPECT_TRUE(isInner(canvas.At(20, 60)));  // just inside it
    EXPECT_TRUE(isWhite(canvas.At(206, 60))); // right border
    EXPECT_TRUE(isInner(canvas.At(198, 60)));
    EXPECT_TRUE(isWhite(canvas.At(110, 105))); // bottom border
    EXPECT_TRUE(isInner(canvas.At(110, 96)));
}

TEST_F(SdlPainterTest, GeometryDrawsVertexColouredTriangles) {
    // Corners run clockwise from the top left, each with position, colour and uv. The six indices
    // split the quad into two triangles that share the diagonal from corner 0 to corner 2.
    Vertex quad[4] = {{{10, 10}, {1, 0, 0, 1}, {0, 0}},
                      {{110, 10}, {1, 0, 0, 1}, {1, 0}},
                      {{110, 60}, {1, 0, 0, 1}, {1, 1}},
                      {{10, 60}, {1, 0, 0, 1}, {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    painter.DrawGeometry({}, quad, 4, idx, 6);
    EXPECT_NEAR(canvas.CountLit(0, 0, 256, 256), 100 * 50, 150);
    canvas.Clear();
    painter.DrawGeometry(HALVES, quad, 4, idx, 6);
    for (auto& v : quad)
        v.color = Color::White();
    painter.DrawGeometry(HALVES, quad, 4, idx, 6);
    // The quad spans x = 10 to 110, so the sprite's colour change falls at x = 60, between the two
    // samples.
    EXPECT_GT(canvas.At(20, 35).r, 200) << "uv 0..1 spans the sprite";
    EXPECT_GT(canvas.At(100, 35).b, 200);
}

TEST_F(SdlPainterTest, MaterialsTransformPixelsOnceAndCache) {
    MaterialSpec outline;
    outline.kind = MaterialSpec::OUTLINE;
    outline.outlineColor = {1, 0, 1, 1};
    outline.outlineWidth = 4;
    painter.DrawSprite(DOT, {0, 0, 64, 64}, Color::White(), BlendMode::ALPHA, 0, false, false, outline);
    // Disc radius 20 px at this size; the outline ring sits just outside it, the centre stays green.
    Rgba ring = canvas.At(32, 32 - 22), centre = canvas.At(32, 32);
    EXPECT_GT(ring.r, 150);
    EXPECT_GT(ring.b, 150);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.r, 40);
    EXPECT_EQ(canvas.CountLit(0, 0, 256, 256) > 0, true);
    // The rect ends at x = 64 and a 4 px outline may reach 68, so a count from 75 on leaves some
    // slack.
    EXPECT_EQ(canvas.CountLit(75, 0, 256, 256), 0) << "the outline grows the sprite by its width only";

    MaterialSpec dead;
    dead.kind = MaterialSpec::DEAD_TINT;
    MaterialSpec hsv;
    hsv.kind = MaterialSpec::HSV;
    hsv.hue = 120; // red -> green
    canvas.Clear();
    painter.DrawSprite(SQUARE, {100, 0, 32, 32}, Color::White(), BlendMode::ALPHA, 0, false, false, dead);
    painter.DrawSprite(HALVES, {150, 0, 64, 32}, Color::White(), BlendMode::ALPHA, 0, false, false, hsv);
    // x = 160 lies in the left half of the sprite, which spans 150 to 182 and was red before the
    // hue shift.
    Rgba d = canvas.At(116, 16), shifted = canvas.At(160, 16);
    EXPECT_LT(std::max({d.r, d.g, d.b}) - std::min({d.r, d.g, d.b}), 20) << "desaturated";
    EXPECT_LT(d.r, 110) << "darkened";
    EXPECT_GT(shifted.g, 200);
    EXPECT_LT(shifted.r, 30);

    // Taken once the materials have been drawn, so the repeats below, with equal settings and
    // sizes, must find their textures in the cache.
    int textures = painter.Sprites().TextureCount();
    for (int i = 0; i < 5; ++i) {
        painter.DrawSprite(SQUARE, {100, 0, 32, 32}, Color::White(), BlendMode::ALPHA, 0, false, false, dead);
        painter.DrawSprite(DOT, {0, 0, 64, 64}, Color::White(), BlendMode::ALPHA, 0, false, false, outline);
    }
    EXPECT_EQ(painter.Sprites().TextureCount(), textures);
}

TEST_F(SdlPainterTest, TextIsMeasuredDrawnAndCached) {
    if (!assets.hasFont()) GTEST_SKIP() << "no system font to test with";
    TextStyle style;
    style.font = "fonts/test.ttf";
    style.size = 24;
    Vector2 shortSize = painter.MeasureText("Hi", style),
            longSize = painter.MeasureText("Hello there", style);
    EXPECT_GT(shortSize.x, 5);
    EXPECT_GT(longSize.x, shortSize.x * 2);
    // A line is expected to be about 1.2 times the font size high, here 28.8 px, with wide slack
    // because the font comes from the system.
    EXPECT_NEAR(shortSize.y, 24 * 1.2f, 10);

    painter.DrawText("Hello there", {10, 10, 200, 40}, style);
    EXPECT_GT(canvas.CountLit(10, 10, 210, 50), 50);
    EXPECT_EQ(canvas.CountLit(0, 60, 256, 256), 0);
    for (int i = 0; i < 10; ++i)
        painter.DrawText("Hello there", {10, 10, 200, 40}, style);
    // The count of one also shows that measuring "Hi" earlier made no texture.
    EXPECT_EQ(painter.Texts().TextureCount(), 1) << "a static label renders once";

    // Centred text sits in the middle of its box; an outline makes the run larger.
    canvas.Clear();
    style.align = TextStyle::Align::CENTER;
    painter.DrawText("Hi", {0, 100, 256, 40}, style);
    EXPECT_EQ(canvas.CountLit(0, 100, 100, 140), 0);
    EXPECT_GT(canvas.CountLit(100, 100, 156, 140), 10);
    style.outline = 2;
    Vector2 outlined = painter.MeasureText("Hi", style);
    // An outline of 2 px widens the run on both sides, hence 4 px more than the plain text.
    EXPECT_NEAR(outlined.x, shortSize.x + 4, 1.5f);
}

TEST_F(SdlPainterTest, MissingFontLogsOnceAndEstimates) {
    LogCapture log;
    TextStyle style;
    style.font = "fonts/absent.ttf";
    style.size = 20;
    painter.DrawText("abc", {0, 0, 100, 30}, style);
    painter.DrawText("abc", {0, 0, 100, 30}, style);
    // Without a font the size is estimated at half the font size per character: 4 * 20 / 2 = 40
    // wide, and 20 high.
    EXPECT_EQ(painter.MeasureText("abcd", style), (Vector2{40, 20}));
    int lines = 0;
    for (const LogLine& l : log.Lines())
        lines += l.text.find("absent.ttf") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(SdlPainterTest, BlurSoftensHardEdges) {
    painter.DrawRect({0, 0, 128, 256}, Color::White());
    EXPECT_EQ(canvas.At(126, 64).r, 255);
    EXPECT_EQ(canvas.At(130, 64).r, 0);
    // Works on what is already on the canvas, so the rect must be drawn first. The samples then
    // lie 4 px either side of the edge at x = 128.
    painter.BlurBackground(1.0f);
    Rgba left = canvas.At(124, 64), right = canvas.At(132, 64);
    EXPECT_LT(left.r, 250);
    EXPECT_GT(right.r, 5);
    EXPECT_GT(canvas.At(10, 64).r, 240) << "far from the edge, the colour is unchanged";
}

TEST_F(SdlPainterTest, TextCacheEvictsTheLeastRecentlyUsedLabel) {
    if (!assets.hasFont()) GTEST_SKIP() << "no system font to test with";
    TextStyle style;
    style.font = "fonts/test.ttf";
    style.size = 12;
    painter.DrawText("keep", {0, 0, 100, 20}, style);
    // Goes 20 labels past the capacity, so older ones have to be evicted while "keep" is touched
    // after each new label.
    for (int i = 0; i < TextCache::CAPACITY + 20; ++i) {
        painter.DrawText("label " + std::to_string(i), {0, 0, 100, 20}, style);
        painter.DrawText("keep", {0, 0, 100, 20}, style); // used every frame: never evicted
    }
    EXPECT_EQ(painter.Texts().TextureCount(), TextCache::CAPACITY);
    // The entry's address stands for its identity: a label that was dropped and rendered again
    // could come back elsewhere.
    const TextCache::Entry* keep = painter.Texts().Get("keep", style);
    painter.DrawText("one more", {0, 0, 100, 20}, style);
    EXPECT_EQ(painter.Texts().Get("keep", style), keep) << "the hot label kept its texture";
}

TEST_F(SdlPainterTest, PngLoadsOnceWhateverTheDrawSize) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    std::filesystem::create_directories(assets.dir() / "img");
    ASSERT_EQ(IMG_SavePNG(s, (assets.dir() / "img" / "bar.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    // An SVG would need several buckets for widths from 8 to 200, but a bitmap has one fixed
    // resolution, so its single texture is stretched instead.
    for (float w : {8.0f, 40.0f, 200.0f})
        painter.DrawSprite("img/bar.png", {0, 0, w, w / 2}, Color::White());
    EXPECT_EQ(painter.Sprites().TextureCount(), 1);
    EXPECT_EQ(painter.SpriteSize("img/bar.png"), (Vector2{8, 4}));
    EXPECT_GT(canvas.At(150, 50).g, 200);
}

TEST_F(SdlPainterTest, AnimatedMaterialDoesNotGrowTheCacheWithoutBound) {
    MaterialSpec hsv;
    hsv.kind = MaterialSpec::HSV;
    for (int frame = 0; frame < 60; ++frame) {
        // The hue runs from 0 to 354 in steps of 6, so 60 different variants are asked for, and
        // the cache must drop or reuse some to stay within its limit.
        hsv.hue = float(frame * 6);
        painter.DrawSprite(SQUARE, {0, 0, 32, 32}, Color::White(), BlendMode::ALPHA, 0, false, false, hsv);
    }
    EXPECT_LE(painter.Sprites().TextureCount(), SpriteCache::MAX_VARIANTS);
}

// A zooming camera asks for a sprite at ever new sizes: past the byte budget the sizes not drawn for a while
// go, oldest first, while everything drawn lately stays valid.
TEST_F(SdlPainterTest, TheByteBudgetDropsTheLeastRecentlyDrawnSizesOnly) {
    SpriteCache& cache = painter.Sprites();
    // Room for three 256 by 256 textures at 4 bytes a pixel, 786432 bytes.
    const size_t budget = 3 * 256 * 256 * 4;
    cache.SetByteBudget(budget);
    cache.SetResizeBudget(0);
    for (int frame = 0; frame < 30; ++frame) {
        // The loop starts KEEP_FRAMES + 1 frames, one more than the keep time, so the previous
        // zoom size is old enough to be dropped.
        for (uint64_t wait = 0; wait <= SpriteCache::KEEP_FRAMES; ++wait)
            cache.BeginFrame(); // the last size has not been drawn for a while
        const float zoom = 64.0f + 8.0f * float(frame);
        const SpriteTexture* kept = cache.Get(DOT, 200, 200); // drawn every frame: never dropped
        ASSERT_TRUE(kept);
        const SpriteTexture* zoomed = cache.Get(SQUARE, zoom, zoom);
        ASSERT_TRUE(zoomed);
        EXPECT_GE(std::max(zoomed->width, zoomed->height), int(zoom)) << "the new size was made, not dropped";
        EXPECT_EQ(cache.Get(DOT, 200, 200), cache.Get(DOT, 200, 200)) << "this frame's texture survives";
        // What this frame uses may go over the budget, since it cannot be dropped, so the bound is
        // the larger of the two.
        const size_t current = size_t(kept->width * kept->height + zoomed->width * zoomed->height) * 4;
        EXPECT_LE(cache.textureBytes(), std::max(budget, current)) << "frame " << frame;
    }
    EXPECT_GT(cache.evictions(), 0u);
    const uint64_t uploads = cache.uploads();
    cache.BeginFrame();
    cache.Get(DOT, 200, 200);
    EXPECT_EQ(cache.uploads(), uploads) << "the sprite drawn every frame was never re-made";
}

TEST_F(SdlPainterTest, TexturesInUseStayEvenOverTheByteBudget) {
    SpriteCache& cache = painter.Sprites();
    cache.SetByteBudget(1); // nothing fits
    // Uploads are a running total, so only the difference from here on counts.
    const uint64_t before = cache.uploads();
    for (int frame = 0; frame < 10; ++frame) {
        cache.BeginFrame();
        // Three layers drawn every frame, one after the other: none of them may push another out.
        cache.Get(SQUARE, 200, 200);
        cache.Get(HALVES, 200, 100);
        cache.Get(DOT, 200, 200);
    }
    EXPECT_EQ(cache.uploads() - before, 3u) << "each was made once";
    EXPECT_EQ(cache.evictions(), 0u);
}

TEST_F(SdlPainterTest, ARasterBudgetSpreadsNewSpritesOverFrames) {
    // Zero would lift the limit, as the end of this test shows, so a tiny positive value is used
    // to let one texture exhaust it.
    painter.SetRasterBudget(1e-6); // any texture made uses the whole budget
    painter.BeginFrame();
    painter.DrawSprite(SQUARE, {0, 0, 32, 32}, Color::White());
    painter.DrawSprite(HALVES, {64, 0, 32, 32}, Color::White());
    EXPECT_TRUE(IsOrange(canvas.At(16, 16))) << "the first new sprite of a frame is always made";
    EXPECT_EQ(canvas.CountLit(64, 0, 96, 32), 0) << "the second waits for a later frame";
    // A new frame renews the budget, and the sprite that was put off is now the first to be made.
    painter.BeginFrame();
    painter.DrawSprite(HALVES, {64, 0, 32, 32}, Color::White());
    EXPECT_GT(canvas.CountLit(64, 0, 96, 32), 0) << "made on the next frame, not taken for missing";
    painter.SetRasterBudget(0);
    painter.DrawSprite(DOT, {128, 0, 32, 32}, Color::White());
    painter.DrawSprite(PANEL, {160, 0, 32, 32}, Color::White());
    EXPECT_GT(canvas.CountLit(160, 0, 192, 32), 0) << "without a budget everything is made at once";
}
