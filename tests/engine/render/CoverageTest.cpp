#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/Coverage.h"
#include "engine/render/SpriteCache.h"

using namespace engine;
using namespace rendertest;

namespace {
using AlphaAt = std::function<uint8_t(int x, int y)>;

struct Raster {
    SDL_Surface* s;
    Raster(int w, int h, const AlphaAt& alpha) {
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = p[1] = p[2] = 200;
                p[3] = alpha(x, y);
            }
    }
    ~Raster() { SDL_FreeSurface(s); }
    uint8_t A(int x, int y) const { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]; }
};

// What a draw must still get right with the rectangles: every pixel a filtered draw reads around a visible
// one is inside exactly one rectangle, and solid rectangles read only solid pixels.
void ExpectSound(const Raster& r, const Coverage& c, const char* shape) {
    const int w = r.s->w, h = r.s->h;
    std::vector<int> owners(size_t(w * h), 0);
    for (const CoverRect& q : c.rects)
        for (int y = q.y; y < q.y + q.h; ++y)
            for (int x = q.x; x < q.x + q.w; ++x) {
                ASSERT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << shape;
                ++owners[size_t(y * w + x)];
                if (!q.opaque) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
                        ASSERT_EQ(r.A(nx, ny), 255)
                            << shape << ": a solid rectangle reads a soft pixel at " << nx << "," << ny;
                    }
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ASSERT_LE(owners[size_t(y * w + x)], 1) << shape << ": rectangles overlap at " << x << "," << y;
            if (c.rects.empty() || r.A(x, y) == 0) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    ASSERT_EQ(owners[size_t(ny * w + nx)], 1)
                        << shape << ": " << nx << "," << ny << " next to a visible pixel is left out";
                }
        }
}

double Area(const Coverage& c) {
    double a = 0;
    for (const CoverRect& q : c.rects)
        a += double(q.w) * q.h;
    return a;
}
} // namespace

TEST(CoverageTest, RectanglesHoldEveryVisiblePixelAndSkipTheRest) {
    struct Case {
        const char* shape;
        int w, h;
        AlphaAt alpha;
        bool expectRects, expectSolid;
    };
    const Case cases[] = {
        // A side-on stage layer: empty sky above a hilly, solid bottom.
        {"hills", 640, 400,
         [](int x, int y) -> uint8_t {
             const float top = 200 + 60 * std::sin(float(x) / 50.0f);
             return y < top - 3 ? 0 : y < top ? 128 : 255;
         },
         true, true},
        // A soft glow: a radial fade, nothing solid.
        {"glow", 256, 256,
         [](int x, int y) -> uint8_t {
             const float d = std::hypot(float(x) - 128, float(y) - 128) / 128;
             return d >= 1 ? 0 : uint8_t(255 * (1 - d));
         },
         true, false},
        // Solid everywhere (a sky): one solid body, nothing skipped but blending.
        {"sky", 512, 300, [](int, int) -> uint8_t { return 255; }, true, true},
        // Two islands far apart in a wide strip.
        {"islands", 800, 200,
         [](int x, int y) -> uint8_t { return (y > 50 && y < 150 && (x < 100 || x > 700)) ? 255 : 0; }, true,
         false},
        // Almost full and soft: not worth splitting.
        {"haze", 300, 300, [](int x, int y) -> uint8_t { return (x + y) % 7 == 0 ? 0 : 90; }, false, false},
        // Small: its bounding box at most.
        {"small dot", 64, 64,
         [](int x, int y) -> uint8_t { return (x - 10) * (x - 10) + (y - 12) * (y - 12) < 25 ? 255 : 0; },
         true, false},
    };
    for (const Case& k : cases) {
        const Raster r(k.w, k.h, k.alpha);
        const Coverage c = CoverageOf(r.s);
        ExpectSound(r, c, k.shape);
        EXPECT_EQ(!c.rects.empty(), k.expectRects) << k.shape;
        bool solid = false;
        for (const CoverRect& q : c.rects)
            solid = solid || q.opaque;
        EXPECT_EQ(solid, k.expectSolid) << k.shape;
        if (!c.rects.empty() && !solid) {
            EXPECT_LT(Area(c), 0.85 * k.w * k.h) << k.shape << ": blended rectangles must skip something";
        }
    }
}

TEST(CoverageTest, TheMeshForTurnedDrawsCoversTheRectanglesExactlyAndMeetsAtSharedCorners) {
    // A flame-like body: a soft shape narrowing upwards with a solid core low down, so its bands have
    // different widths and both solid and blended rectangles.
    const Raster flame(240, 300, [](int x, int y) -> uint8_t {
        const float half = 20 + 0.3f * float(y), d = std::fabs(float(x) - 120) / half;
        return d >= 1 ? 0 : y > 150 && d < 0.6f ? 255 : uint8_t(200 * (1 - d));
    });
    const Raster glow(256, 256, [](int x, int y) -> uint8_t {
        const float d = std::hypot(float(x) - 128, float(y) - 128) / 128;
        return d >= 1 ? 0 : uint8_t(255 * (1 - d));
    });
    for (const Raster* r : {&flame, &glow}) {
        const Coverage c = CoverageOf(r->s);
        ASSERT_GT(c.rects.size(), 4u);
        CoverMesh m;
        ASSERT_TRUE(MeshOf(c, m));
        ASSERT_EQ(m.indices.size() % 3, 0u);
        EXPECT_DOUBLE_EQ(m.area, Area(c));
        double sum = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const SDL_Point a = m.points[size_t(m.indices[t])], b = m.points[size_t(m.indices[t + 1])],
                            d = m.points[size_t(m.indices[t + 2])];
            const double twice = double(b.x - a.x) * (d.y - a.y) - double(d.x - a.x) * (b.y - a.y);
            ASSERT_NE(twice, 0) << "a triangle with no area";
            sum += std::fabs(twice) / 2;
            // Inside the covered rectangles: its centre lies in one of them.
            const double mx = (a.x + b.x + d.x) / 3.0, my = (a.y + b.y + d.y) / 3.0;
            bool inside = false;
            for (const CoverRect& q : c.rects)
                inside = inside || (mx > q.x && mx < q.x + q.w && my > q.y && my < q.y + q.h);
            EXPECT_TRUE(inside) << "a triangle outside the coverage";
            // No corner of the mesh lies part-way along this triangle's edges: neighbours share every
            // vertex where they meet, which is what keeps a turned draw free of cracks.
            for (const auto& [p, q] : {std::pair{a, b}, {b, d}, {d, a}})
                for (const SDL_Point& k : m.points) {
                    const long cross = long(q.x - p.x) * (k.y - p.y) - long(q.y - p.y) * (k.x - p.x);
                    const long along = long(k.x - p.x) * (q.x - p.x) + long(k.y - p.y) * (q.y - p.y);
                    const long length = long(q.x - p.x) * (q.x - p.x) + long(q.y - p.y) * (q.y - p.y);
                    ASSERT_FALSE(cross == 0 && along > 0 && along < length)
                        << "corner " << k.x << "," << k.y << " on an edge from " << p.x << "," << p.y
                        << " to " << q.x << "," << q.y;
                }
        }
        EXPECT_DOUBLE_EQ(sum, Area(c)) << "the triangles cover the rectangles once, no more, no less";
    }

    // Rectangles apart in one band make two runs there: no mesh, the turned draw takes the bounds.
    Coverage apart;
    apart.rects = {{0, 10, 40, 20, false}, {60, 10, 40, 20, false}};
    apart.bounds = {0, 10, 100, 20};
    CoverMesh none;
    EXPECT_FALSE(MeshOf(apart, none));
    EXPECT_TRUE(none.indices.empty());
}

TEST(CoverageTest, NothingVisibleDrawsNothingAndAWrongFormatDrawsWhole) {
    const Raster empty(300, 300, [](int, int) -> uint8_t { return 0; });
    const Coverage c = CoverageOf(empty.s);
    EXPECT_TRUE(c.rects.empty());
    EXPECT_EQ(c.bounds.w * c.bounds.h, 0);

    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 24, SDL_PIXELFORMAT_RGB24);
    const Coverage whole = CoverageOf(rgb);
    EXPECT_TRUE(whole.rects.empty());
    EXPECT_EQ(whole.bounds.w, 300);
    EXPECT_EQ(whole.bounds.h, 300);
    SDL_FreeSurface(rgb);
}

namespace {
// The same draws through a painter that works out coverage and one that draws every raster whole. The
// software renderer stretches each part on its own grid, so the draws here are at the raster's own size,
// where a part copies exactly what the whole would (the accelerated renderers place parts by float).
struct TwoCanvases : ::testing::Test {
    Engine engine;
    SoftwareCanvas covered{480, 270}, whole{480, 270};
    TwoCanvases() {
        covered.painter->SetCoverage(true);
        whole.painter->SetCoverage(false);
    }

    // `sprite` at (x, y), as wide as a raster about `width` pixels across.
    Rect At(const char* sprite, float x, float y, float width) {
        const Vector2 n = covered.painter->SpriteSize(sprite);
        const SpriteTexture* t = covered.painter->Sprites().Get(sprite, width, width * n.y / n.x);
        return t ? Rect{x, y, float(t->width), float(t->height)} : Rect{};
    }
    template <class Draw> void Both(Draw draw) {
        for (SoftwareCanvas* c : {&covered, &whole}) {
            c->Clear(20, 30, 40);
            draw(*c->painter);
        }
    }
    int Differing() {
        int n = 0;
        for (int y = 0; y < 270; ++y)
            for (int x = 0; x < 480; ++x) {
                const Rgba a = covered.At(x, y), b = whole.At(x, y);
                // The software blender rounds a solid pixel's blend by a level; a copy is exact.
                n += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
            }
        return n;
    }
};

constexpr const char* SKY = "sprites/stages/meadow/sky.svg";
constexpr const char* HILLS = "sprites/stages/meadow/hills.svg";
constexpr const char* TREES = "sprites/stages/meadow/trees.svg";
constexpr const char* GROUND = "sprites/stages/meadow/ground.svg";
} // namespace

TEST_F(TwoCanvases, ShippedLayersAndEffectsLookTheSameDrawnByTheirCoverage) {
    const Rect sky = At(SKY, -40, -20, 560), hills = At(HILLS, -60, 60, 600),
               trees = At(TREES, -30, 110, 560), ground = At(GROUND, -50, 180, 580),
               glow = At("sprites/fx/soft_glow.svg", 150, 60, 180),
               ring = At("sprites/fx/shock_ring.svg", 40, 40, 200),
               flame = At("sprites/fx/aura_flame.svg", 300, 20, 160);
    const double coveredBefore = covered.painter->stats().pixelsFilled,
                 wholeBefore = whole.painter->stats().pixelsFilled;
    Both([&](SdlPainter& p) {
        p.DrawSprite(SKY, sky, Color::White());
        p.DrawSprite(HILLS, hills, Color::White());
        p.DrawSprite(TREES, trees, Color::White());
        p.DrawSprite(GROUND, ground, Color::White());
        p.DrawSprite("sprites/fx/soft_glow.svg", glow, {1, 0.8f, 0.4f, 0.9f}, BlendMode::ADDITIVE);
        p.DrawSprite("sprites/fx/shock_ring.svg", ring, Color::White(), BlendMode::ALPHA, 30);
        p.DrawSprite("sprites/fx/aura_flame.svg", flame, {1, 1, 1, 0.7f});
    });
    EXPECT_EQ(Differing(), 0);
    EXPECT_LT(covered.painter->stats().pixelsFilled - coveredBefore,
              0.92 * (whole.painter->stats().pixelsFilled - wholeBefore))
        << "the covered canvas fills less";
}

TEST_F(TwoCanvases, MirroredPartsLandWhereTheMirroredWholeWould) {
    const Rect hills = At(HILLS, -60, 60, 600), trees = At(TREES, -30, 150, 560),
               flame = At("sprites/fx/aura_flame.svg", 300, 20, 160);
    Both([&](SdlPainter& p) {
        p.DrawSprite(HILLS, hills, Color::White(), BlendMode::ALPHA, 0, false, /*flipY=*/true);
        p.DrawSprite(TREES, trees, Color::White(), BlendMode::ALPHA, 0, /*flipX=*/true);
        p.DrawSprite("sprites/fx/aura_flame.svg", flame, {1, 1, 1, 0.7f}, BlendMode::ALPHA, 0, true, true);
    });
    // The software renderer's mirrored copy rounds a part's axis on its own, which moves a few edge pixels
    // by a level or two; a part put on the wrong side would change thousands.
    EXPECT_LT(Differing(), 480 * 270 / 100);
}

TEST_F(TwoCanvases, RowsHiddenBySolidDrawsToComeAreLeftOutWithoutAVisibleChange) {
    // What the render system does for a stage: ask the front layer for its solid rows, then draw back to
    // front with the rows named.
    const Rect ground = At(GROUND, -50, 150, 580), sky = At(SKY, -40, -20, 560),
               hills = At(HILLS, -60, 60, 600), glow = At("sprites/fx/soft_glow.svg", 150, 160, 180);
    std::vector<RowSpan> rows;
    covered.painter->SolidRows(GROUND, ground, Color::White(), BlendMode::ALPHA, 0, false, false, {}, rows);
    ASSERT_FALSE(rows.empty()) << "a full-width solid layer covers whole rows";
    std::vector<RowSpan> none;
    whole.painter->SolidRows(GROUND, ground, Color::White(), BlendMode::ALPHA, 0, false, false, {}, none);
    EXPECT_TRUE(none.empty()) << "without coverage nothing is known to be solid";
    std::vector<RowSpan> faded;
    covered.painter->SolidRows(GROUND, ground, {1, 1, 1, 0.5f}, BlendMode::ALPHA, 0, false, false, {}, faded);
    EXPECT_TRUE(faded.empty()) << "a faded layer hides nothing";
    std::vector<RowSpan> narrow;
    covered.painter->SolidRows(GROUND, {0, 150, 300, 100}, Color::White(), BlendMode::ALPHA, 0, false, false,
                               {}, narrow);
    EXPECT_TRUE(narrow.empty()) << "a layer narrower than the screen covers no whole row";

    const double filledBefore = covered.painter->stats().pixelsFilled;
    Both([&](SdlPainter& p) {
        p.SetHiddenRows(rows.data(), int(rows.size()));
        p.DrawRect({0, 0, 480, 270}, {0.3f, 0.5f, 0.9f, 1});
        p.DrawSprite(SKY, sky, Color::White());
        p.DrawSprite(HILLS, hills, Color::White());
        p.DrawSprite("sprites/fx/soft_glow.svg", glow, Color::White(), BlendMode::ADDITIVE);
        p.SetHiddenRows(nullptr, 0);
        p.DrawSprite(GROUND, ground, Color::White());
    });
    EXPECT_EQ(Differing(), 0);
    float hiddenRows = 0;
    for (const RowSpan& r : rows)
        hiddenRows += std::min(r.bottom, 270.0f) - std::max(r.top, 0.0f);
    EXPECT_LT(covered.painter->stats().pixelsFilled - filledBefore, 480.0 * (270 * 3 - 2 * hiddenRows) + 1e4)
        << "the background, sky and hills were left out under the ground";
}

TEST_F(TwoCanvases, AZoomReusesALargerSizeAndSpreadsNewSizesOverFrames) {
    SpriteCache& cache = covered.painter->Sprites();
    cache.SetBackgroundRaster(false);
    cache.BeginFrame();
    const SpriteTexture* big = cache.Get(HILLS, 400, 120);
    ASSERT_TRUE(big);
    const int bigWidth = big->width; // textures move as sizes come and go: keep what is compared
    const uint64_t made = cache.uploads();
    EXPECT_EQ(cache.Get(HILLS, 300, 90)->width, bigWidth) << "a size a step smaller draws from the one there";
    EXPECT_EQ(cache.uploads(), made);

    cache.SetResizeBudget(1e-6); // the frame's raster time is spent by the first texture made
    cache.BeginFrame();
    cache.Get("sprites/fx/orb.svg", 64, 64); // made: nothing stands in for a sprite never drawn
    const SpriteTexture* standIn = cache.Get(HILLS, 900, 270);
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->width, bigWidth) << "past the frame's raster time the size there stands in";
    EXPECT_EQ(cache.standIns(), 1u);
    cache.BeginFrame();
    const SpriteTexture* sharp = cache.Get(HILLS, 900, 270);
    ASSERT_TRUE(sharp);
    EXPECT_GE(sharp->width, 900) << "the right size is made on the next frame";
    const int sharpWidth = sharp->width;
    cache.SetResizeBudget(0);

    // Made off the frame: the stand-in at once, the new size uploaded at a later frame's start.
    cache.SetBackgroundRaster(true);
    cache.BeginFrame();
    const uint64_t uploads = cache.uploads();
    const SpriteTexture* meanwhile = cache.Get(HILLS, 200, 60);
    ASSERT_TRUE(meanwhile);
    // The first size went at this frame's start: the last frame drew the zoomed one, which serves it.
    EXPECT_EQ(meanwhile->width, sharpWidth) << "the size there stands in";
    EXPECT_EQ(cache.TextureCount(), 2) << "the zoomed size and the orb";
    EXPECT_EQ(cache.uploads(), uploads) << "nothing made on the frame";
    EXPECT_EQ(cache.pendingCount(), 1u);
    cache.Get(HILLS, 200, 60);
    EXPECT_EQ(cache.pendingCount(), 1u) << "asked again, made once";
    cache.FinishPending();
    EXPECT_EQ(cache.uploads(), uploads + 1);
    const SpriteTexture* finished = cache.Get(HILLS, 200, 60);
    ASSERT_TRUE(finished);
    EXPECT_GE(finished->width, 200);
    EXPECT_LT(finished->width, bigWidth);
    EXPECT_FALSE(finished->cover.rects.empty()) << "made with its coverage";

    cache.Get(HILLS, 100, 30); // queued, then the cache is emptied under it
    cache.Clear();
    EXPECT_EQ(cache.pendingCount(), 0u);
    EXPECT_EQ(cache.TextureCount(), 0);
}

TEST_F(TwoCanvases, AFadedLayerIsLaidOverAndClearedOnlyWhereItsDrawsReached) {
    // The same painter used for a big layer, then a small one elsewhere, ends like a painter that only
    // drew the small one: nothing of the first is left in the layer, and the second fills its own part.
    const Rect big = At(HILLS, -60, 40, 600), small = At("sprites/fx/soft_glow.svg", 330, 150, 100);
    SdlPainter& reused = *covered.painter;
    covered.Clear(20, 30, 40);
    reused.BeginLayer();
    reused.DrawSprite(HILLS, big, Color::White());
    reused.EndLayer(0.5f);
    double laidOver = 0;
    Both([&](SdlPainter& p) {
        p.BeginLayer();
        p.DrawSprite("sprites/fx/soft_glow.svg", small, Color::White());
        const double before = p.stats().pixelsFilled;
        p.EndLayer(0.6f);
        if (&p == &reused) laidOver = p.stats().pixelsFilled - before;
    });
    EXPECT_EQ(Differing(), 0);
    EXPECT_LT(laidOver, 2.0 * small.width * small.height) << "laid over its draws' part, not the screen";
}

TEST_F(TwoCanvases, ALayerLaysOverAllOfATurnedDraw) {
    // A solid square turned reaches past its own rect: in a layer at full strength it looks as drawn
    // straight to the frame, corners included.
    const Rect square = At(SKY, 200, 90, 120);
    covered.Clear(20, 30, 40);
    whole.Clear(20, 30, 40);
    covered.painter->BeginLayer();
    covered.painter->DrawSprite(SKY, square, Color::White(), BlendMode::ALPHA, 40);
    covered.painter->EndLayer(1.0f);
    whole.painter->DrawSprite(SKY, square, Color::White(), BlendMode::ALPHA, 40);
    // A soft edge pixel may round differently through the layer; a cut corner loses hundreds.
    EXPECT_LT(Differing(), 10);
}
