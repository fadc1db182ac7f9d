#include "engine/render/Coverage.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {
// Below this many pixels a raster gets at most its bounding box: one quad either way, and the scan is not
// worth more.
constexpr int SMALL_PIXELS = 160 * 160;
// Rectangles are kept only when they skip at least this share of the raster (or when some are solid).
constexpr float WORTH = 0.85f;
// Bands are this many rows at least; a raster has at most MAX_BANDS of them.
constexpr int BAND_ROWS = 16;
constexpr int MAX_BANDS = 16;

struct Rows {
    std::vector<int> lo, hi; // per row: visible columns [lo, hi) widened by one pixel, reach of the rows
                             // either side included; lo >= hi when nothing there is visible
};

// Alpha of the pixel at (x, y): RGBA32 keeps its bytes in R, G, B, A order in memory.
inline uint8_t Alpha(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels)[size_t(y) * size_t(s->pitch) + size_t(x) * 4 + 3];
}

Rows ScanRows(const SDL_Surface* s) {
    const int w = s->w, h = s->h;
    std::vector<int> lo(size_t(h), w), hi(size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w && Alpha(s, x, y) == 0)
            ++x;
        if (x == w) continue;
        int r = w;
        while (r > x && Alpha(s, r - 1, y) == 0)
            --r;
        lo[size_t(y)] = x;
        hi[size_t(y)] = r;
    }
    // A filtered draw reads one pixel around each visible one: widen by a pixel and take the rows either
    // side in.
    Rows out{std::vector<int>(size_t(h), w), std::vector<int>(size_t(h), 0)};
    for (int y = 0; y < h; ++y)
        for (int d = -1; d <= 1; ++d) {
            const int n = y + d;
            if (n < 0 || n >= h || lo[size_t(n)] >= hi[size_t(n)]) continue;
            out.lo[size_t(y)] = std::min(out.lo[size_t(y)], std::max(0, lo[size_t(n)] - 1));
            out.hi[size_t(y)] = std::max(out.hi[size_t(y)], std::min(w, hi[size_t(n)] + 1));
        }
    return out;
}

// The longest run of columns in [x0, x1) whose pixels in rows [y0, y1) are all solid, narrowed by a pixel
// where it borders other columns (filtering reads across). Empty (c0 >= c1) when there is none.
void SolidCore(const SDL_Surface* s, int x0, int x1, int y0, int y1, int& c0, int& c1) {
    std::vector<uint8_t> minAlpha(size_t(x1 - x0), 255);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            minAlpha[size_t(x - x0)] = std::min(minAlpha[size_t(x - x0)], Alpha(s, x, y));
    int best0 = 0, best1 = 0;
    for (int x = x0; x < x1;) {
        if (minAlpha[size_t(x - x0)] != 255) {
            ++x;
            continue;
        }
        int e = x;
        while (e < x1 && minAlpha[size_t(e - x0)] == 255)
            ++e;
        if (e - x > best1 - best0) best0 = x, best1 = e;
        x = e;
    }
    c0 = best0 == 0 ? 0 : best0 + 1;
    c1 = best1 == s->w ? s->w : best1 - 1;
}

void Merge(std::vector<CoverRect>& rects, size_t bandStart, const CoverRect& r) {
    // The band above may hold the same columns: grow that rectangle down instead of adding one.
    for (size_t i = 0; i < bandStart; ++i) {
        CoverRect& o = rects[i];
        if (o.x == r.x && o.w == r.w && o.opaque == r.opaque && o.y + o.h == r.y) {
            o.h += r.h;
            return;
        }
    }
    rects.push_back(r);
}
} // namespace

Coverage CoverageOf(const SDL_Surface* s) {
    Coverage c;
    if (!s || !s->pixels || s->w <= 0 || s->h <= 0 || s->format->format != SDL_PIXELFORMAT_RGBA32) {
        if (s) c.bounds = {0, 0, s->w, s->h};
        return c;
    }
    const int w = s->w, h = s->h;
    const Rows rows = ScanRows(s);
    int bx0 = w, bx1 = 0, by0 = h, by1 = 0;
    for (int y = 0; y < h; ++y)
        if (rows.lo[size_t(y)] < rows.hi[size_t(y)]) {
            bx0 = std::min(bx0, rows.lo[size_t(y)]);
            bx1 = std::max(bx1, rows.hi[size_t(y)]);
            by0 = std::min(by0, y);
            by1 = y + 1;
        }
    if (bx0 >= bx1) return c; // nothing visible: bounds stay empty and nothing need be drawn
    const SDL_Rect box{bx0, by0, bx1 - bx0, by1 - by0};
    const float whole = float(w) * float(h);
    if (w * h < SMALL_PIXELS) {
        c.bounds = box;
        if (float(box.w) * float(box.h) <= WORTH * whole)
            c.rects.push_back({box.x, box.y, box.w, box.h, false});
        return c;
    }

    std::vector<CoverRect> solid, blended;
    const int bands = std::clamp(h / BAND_ROWS, 1, MAX_BANDS);
    for (int b = 0; b < bands; ++b) {
        const int y0 = b * h / bands, y1 = (b + 1) * h / bands;
        int ya = y1, yb = y0, x0 = w, x1 = 0;
        for (int y = y0; y < y1; ++y)
            if (rows.lo[size_t(y)] < rows.hi[size_t(y)]) {
                ya = std::min(ya, y);
                yb = y + 1;
                x0 = std::min(x0, rows.lo[size_t(y)]);
                x1 = std::max(x1, rows.hi[size_t(y)]);
            }
        if (ya >= yb) continue;
        const size_t solidStart = solid.size(), blendedStart = blended.size();
        int c0 = 0, c1 = 0;
        if (x1 - x0 >= 64) SolidCore(s, x0, x1, std::max(0, ya - 1), std::min(h, yb + 1), c0, c1);
        if (c1 - c0 >= std::max(32, (x1 - x0) / 4)) {
            Merge(solid, solidStart, {c0, ya, c1 - c0, yb - ya, true});
            if (c0 > x0) Merge(blended, blendedStart, {x0, ya, c0 - x0, yb - ya, false});
            if (x1 > c1) Merge(blended, blendedStart, {c1, ya, x1 - c1, yb - ya, false});
        } else {
            Merge(blended, blendedStart, {x0, ya, x1 - x0, yb - ya, false});
        }
    }
    float area = 0;
    for (const auto& r : solid)
        area += float(r.w) * float(r.h);
    for (const auto& r : blended)
        area += float(r.w) * float(r.h);
    c.bounds = box;
    if (solid.empty() && area > WORTH * whole) return c;
    c.rects = std::move(solid);
    c.rects.insert(c.rects.end(), blended.begin(), blended.end());
    return c;
}

bool MeshOf(const Coverage& c, CoverMesh& out) {
    out.points.clear();
    out.indices.clear();
    out.area = 0;
    if (c.rects.empty()) return false;
    // Bands: the rows between consecutive rectangle edges, each with the one run of columns it covers.
    std::vector<int> ys;
    ys.reserve(c.rects.size() * 2);
    for (const CoverRect& r : c.rects)
        ys.push_back(r.y), ys.push_back(r.y + r.h);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    struct Band {
        int x0 = 0, x1 = 0; // empty when x0 >= x1
    };
    std::vector<Band> bands(ys.size() - 1);
    std::vector<const CoverRect*> in;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        in.clear();
        for (const CoverRect& r : c.rects)
            if (r.y <= ys[k] && r.y + r.h >= ys[k + 1]) in.push_back(&r);
        if (in.empty()) continue;
        std::sort(in.begin(), in.end(), [](const CoverRect* a, const CoverRect* b) { return a->x < b->x; });
        for (size_t i = 1; i < in.size(); ++i)
            if (in[i]->x != in[i - 1]->x + in[i - 1]->w) return false; // islands: not one run
        bands[k] = {in.front()->x, in.back()->x + in.back()->w};
    }
    std::vector<int> top, bottom;
    auto chain = [](std::vector<int>& xs, const Band& self, const Band* other) {
        xs.assign({self.x0, self.x1});
        if (other && other->x0 < other->x1)
            for (int x : {other->x0, other->x1})
                if (x > self.x0 && x < self.x1) xs.push_back(x);
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    };
    for (size_t k = 0; k < bands.size(); ++k) {
        const Band& b = bands[k];
        if (b.x0 >= b.x1) continue;
        chain(top, b, k > 0 ? &bands[k - 1] : nullptr);
        chain(bottom, b, k + 1 < bands.size() ? &bands[k + 1] : nullptr);
        const int y0 = ys[k], y1 = ys[k + 1];
        const int base = int(out.points.size());
        for (int x : top)
            out.points.push_back({x, y0});
        for (int x : bottom)
            out.points.push_back({x, y1});
        // A strip between the two edges, always stepping along the one whose next corner comes first.
        const int nt = int(top.size()), nb = int(bottom.size());
        int i = 0, j = 0;
        while (i < nt - 1 || j < nb - 1) {
            const bool stepTop = j == nb - 1 || (i < nt - 1 && top[size_t(i + 1)] <= bottom[size_t(j + 1)]);
            if (stepTop) {
                out.indices.insert(out.indices.end(), {base + i, base + i + 1, base + nt + j});
                ++i;
            } else {
                out.indices.insert(out.indices.end(), {base + i, base + nt + j + 1, base + nt + j});
                ++j;
            }
        }
        out.area += double(b.x1 - b.x0) * double(y1 - y0);
    }
    return !out.indices.empty();
}

} // namespace engine
