/*
 * Rewrites SDL surfaces on the CPU: a cold grey tint, an HSV shift, an outline and a box blur. The
 * two colour effects hand a per-pixel lambda to ForEachPixel, which deals with locking and row
 * pitch, and they change the caller's surface. The conversion and the outline instead allocate a
 * surface that the caller must free. Apart from the conversion, the surface code reads bytes as R,
 * G, B, A without checking the format, so other images have to go through ToRgba first.
 */
#include "engine/render/SurfaceEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// The clamp comes first because a value outside 0..1 would wrap when narrowed to a byte. Rounding
// maps 0.5 to 128.
inline uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void RgbToHsv(float r, float g, float b, float& h, float& s, float& v) {
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // A grey pixel has no hue, and the formulas below would divide by zero, so it gets hue 0.
    if (d <= 0) {
        h = 0;
    } else if (mx == r) {
        h = 60.0f * std::fmod((g - b) / d, 6.0f);
    } else if (mx == g) {
        h = 60.0f * ((b - r) / d + 2.0f);
    } else {
        h = 60.0f * ((r - g) / d + 4.0f);
    }
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 * 60 = -30, stored as 330.
    if (h < 0) h += 360.0f;
}

// Splits the hue circle into six 60 degree sectors. In each, one channel gets c, one gets x and
// one stays 0; m then lifts all three to the wanted brightness. Hue 330 at full s and v gives hp =
// 5.5 and x = 0.5, so the default case returns (1, 0, 0.5).
void HsvToRgb(float h, float s, float v, float& r, float& g, float& b) {
    float c = v * s, hp = h / 60.0f, x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1)), m = v - c;
    float rr = 0, gg = 0, bb = 0;
    switch (int(hp) % 6) {
    case 0:
        rr = c, gg = x;
        break;
    case 1:
        rr = x, gg = c;
        break;
    case 2:
        gg = c, bb = x;
        break;
    case 3:
        gg = x, bb = c;
        break;
    case 4:
        rr = x, bb = c;
        break;
    default:
        rr = c, bb = x;
        break;
    }
    r = rr + m, g = gg + m, b = bb + m;
}

// Rows are stepped by pitch, not by w * 4, because SDL may pad them. The callback gets a pointer
// to the four bytes of one pixel.
template <class Fn> void ForEachPixel(SDL_Surface* s, Fn fn) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            fn(row + x * 4);
    }
    SDL_UnlockSurface(s);
}
} // namespace

// The source is not freed; the caller still owns it as well as the copy.
SDL_Surface* SurfaceEffects::ToRgba(SDL_Surface* src) {
    return src ? SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
}

void SurfaceEffects::DeadTint(SDL_Surface* rgba) {
    ForEachPixel(rgba, [](uint8_t* p) {
        // The weights add up to 1, so a white pixel has lum 1 and ends as (92, 97, 112).
        float lum = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
        // Grey at 40 % brightness with a cold cast, so a fallen fighter reads as out of the fight.
        p[0] = ToByte(lum * 0.36f);
        p[1] = ToByte(lum * 0.38f);
        p[2] = ToByte(lum * 0.44f);
    });
}

void SurfaceEffects::ShiftHsv(SDL_Surface* rgba, float hueDeg, float saturation, float value) {
    ForEachPixel(rgba, [&](uint8_t* p) {
        float h, s, v;
        RgbToHsv(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, h, s, v);
        // fmod keeps the sign of its input, hence the correction below: hue 30 shifted by -90
        // gives -60 and becomes 300.
        h = std::fmod(h + hueDeg, 360.0f);
        if (h < 0) h += 360.0f;
        // The offsets are added, not multiplied, so a positive saturation also colours greys,
        // starting from their hue of 0 (red) plus the shift.
        s = std::clamp(s + saturation, 0.0f, 1.0f);
        v = std::clamp(v + value, 0.0f, 1.0f);
        float r, g, b;
        HsvToRgb(h, s, v, r, g, b);
        p[0] = ToByte(r), p[1] = ToByte(g), p[2] = ToByte(b);
    });
}

SDL_Surface* SurfaceEffects::Outline(SDL_Surface* rgba, int pad, Color color) {
    pad = std::max(pad, 0);
    int w = rgba->w + 2 * pad, h = rgba->h + 2 * pad;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // Source alpha placed in the padded frame, then a separable max filter (square dilation) of radius `pad`.
    std::vector<uint8_t> alpha(size_t(w) * h, 0), tmp(size_t(w) * h, 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            alpha[size_t(y + pad) * w + x + pad] = row[x * 4 + 3];
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Horizontal pass: each pixel takes the highest alpha within pad columns, with the
            // window cut off at the frame's edges.
            uint8_t m = 0;
            for (int k = std::max(0, x - pad); k <= std::min(w - 1, x + pad); ++k)
                m = std::max(m, alpha[size_t(y) * w + k]);
            // The result goes to a second buffer, since writing in place would let values already
            // widened spread again.
            tmp[size_t(y) * w + x] = m;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Vertical pass over the widened rows. With pad 2, one opaque pixel has become a run
            // of 5 and now grows to a 5 x 5 square.
            uint8_t m = 0;
            for (int k = std::max(0, y - pad); k <= std::min(h - 1, y + pad); ++k)
                m = std::max(m, tmp[size_t(k) * w + x]);
            alpha[size_t(y) * w + x] = m;
        }
    SDL_LockSurface(out);
    uint8_t cr = ToByte(color.r), cg = ToByte(color.g), cb = ToByte(color.b);
    for (int y = 0; y < h; ++y) {
        auto* dst = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < w; ++x) {
            float oa = alpha[size_t(y) * w + x] / 255.0f * std::clamp(color.a, 0.0f, 1.0f);
            float sr = 0, sg = 0, sb = 0, sa = 0;
            // Maps the padded frame back to the source; in the border there is no source pixel, so
            // the sprite's alpha stays 0.
            int sx = x - pad, sy = y - pad;
            if (sx >= 0 && sy >= 0 && sx < rgba->w && sy < rgba->h) {
                auto* s = static_cast<const uint8_t*>(rgba->pixels) + sy * rgba->pitch + sx * 4;
                sr = s[0] / 255.0f, sg = s[1] / 255.0f, sb = s[2] / 255.0f, sa = s[3] / 255.0f;
            }
            // Sprite "over" the outline (straight alpha).
            float a = sa + oa * (1 - sa);
            uint8_t* d = dst + x * 4;
            // Fully transparent pixels are cleared here because the code below divides by a.
            if (a <= 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            // Colours are weighted by coverage, then divided by the total alpha to return to
            // straight alpha. A half-transparent sprite pixel over a solid outline has a = 1 and
            // mixes the two colours equally.
            d[0] = ToByte((sr * sa + cr / 255.0f * oa * (1 - sa)) / a);
            d[1] = ToByte((sg * sa + cg / 255.0f * oa * (1 - sa)) / a);
            d[2] = ToByte((sb * sa + cb / 255.0f * oa * (1 - sa)) / a);
            d[3] = ToByte(a);
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(rgba);
    return out;
}

void SurfaceEffects::BoxBlur(uint32_t* pixels, int w, int h, int radius, int passes, uint32_t* scratch) {
    if (radius <= 0 || w <= 0 || h <= 0) return;
    auto blurLine = [radius](const uint32_t* src, uint32_t* dst, int n, int stride) {
        // Running sums per channel; edges clamp.
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](uint32_t p, int sign) {
            for (int c = 0; c < 4; ++c)
                sum[c] += sign * int((p >> (8 * c)) & 0xFF);
        };
        int window = 2 * radius + 1;
        // Fills the window for pixel 0, repeating the edge: with radius 1 it holds src[0], src[0]
        // and src[1].
        for (int k = -radius; k <= radius; ++k)
            add(src[std::clamp(k, 0, n - 1) * stride], 1);
        for (int i = 0; i < n; ++i) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c)
                out |= uint32_t(sum[c] / window) << (8 * c);
            dst[i * stride] = out;
            // Slides the window by one pixel, so the cost does not grow with the radius. It
            // rereads source pixels already passed, which is why src and dst must be different
            // buffers.
            add(src[std::clamp(i - radius, 0, n - 1) * stride], -1);
            add(src[std::clamp(i + radius + 1, 0, n - 1) * stride], 1);
        }
    };
    // Each pass blurs rows into scratch and columns back into pixels, so the result ends up in
    // pixels. Scratch must hold w * h values, and its old contents do not matter.
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y)
            blurLine(pixels + y * w, scratch + y * w, w, 1);
        for (int x = 0; x < w; ++x)
            blurLine(scratch + x, pixels + x, h, w);
    }
}

} // namespace engine
