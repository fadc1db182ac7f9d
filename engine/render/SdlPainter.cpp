#include "engine/render/SdlPainter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/SurfaceEffects.h"

namespace engine {

namespace {
// (dx, dy) from the centre (cx, cy), turned by the angle whose cosine and sine are c and s.
SDL_FPoint Turned(float dx, float dy, float cx, float cy, float c, float s) {
    return {cx + dx * c - dy * s, cy + dx * s + dy * c};
}

uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_BlendMode ToSdl(BlendMode b) {
    return b == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
SDL_FRect ToF(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
SDL_Color ToColor(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : _renderer(renderer), _sprites(renderer), _texts(renderer) {
    SDL_assert(renderer);
    _clips.reserve(16);
    _vertexScratch.reserve(256);
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SetCoverage(!_software);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0)
        _sprites.SetMaxRaster(2 * std::max(w, h));
}

SdlPainter::~SdlPainter() {
    if (_blurTexture) SDL_DestroyTexture(_blurTexture);
    if (_layer) SDL_DestroyTexture(_layer);
}

void SdlPainter::BeginFrame() {
    // No sprite is shown wider than about three screens (a stage strip scrolling past): beyond that the
    // pixels could never be on screen at once.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) == 0 && w > 0 && h > 0) {
        _sprites.SetMaxRaster(2 * std::max(w, h));
        // Sprite textures worth eight screens: a battle's parts, effects and the parts of its stage layers at
        // two or three sizes each, with the sizes a zoom has left behind dropped.
        _sprites.SetByteBudget(size_t(BUDGET_SCREENS) * size_t(w) * size_t(h) * 4);
        _screenW = float(w), _screenH = float(h);
    }
    _clips.clear();
    _hidden.clear();
    _sprites.BeginFrame();
    SDL_RenderSetClipRect(_renderer, nullptr);
}

Vector2 SdlPainter::ScreenSize() const {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(_renderer, &w, &h);
    if (w > 0 && h > 0) return {float(w), float(h)};
    if (SDL_Texture* target = SDL_GetRenderTarget(_renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        return {float(w), float(h)};
    }
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {float(w), float(h)};
}

void SdlPainter::Prepare(SDL_Texture* texture, Color tint, BlendMode blend) {
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(tint.a));
    SDL_SetTextureBlendMode(texture, ToSdl(blend));
}

void SdlPainter::Count(SDL_Texture* texture, float x, float y, float w, float h, int calls) {
    _stats.drawCalls += uint64_t(calls);
    if (texture != _lastTexture) {
        ++_stats.textureSwitches;
        _lastTexture = texture;
    }
    const float sw = _screenW > 0 ? _screenW : 1e9f, sh = _screenH > 0 ? _screenH : 1e9f;
    const float cw = std::min(x + w, sw) - std::max(x, 0.0f), ch = std::min(y + h, sh) - std::max(y, 0.0f);
    if (cw > 0 && ch > 0) _stats.pixelsFilled += double(cw) * double(ch);
    Touch(x, y, x + w, y + h);
}

void SdlPainter::Touch(float x0, float y0, float x1, float y1) {
    if (!_inLayer || x1 <= x0 || y1 <= y0) return;
    _touched.Add({x0, y0});
    _touched.Add({x1, y1});
}

SdlPainter::Stats SdlPainter::stats() const {
    Stats s = _stats;
    s.uploads = _sprites.uploads() + _texts.uploads();
    return s;
}

void SdlPainter::DrawMissing(const Rect& dst) {
    if (_sprites.lastDeferred()) return; // not missing: its texture is made on a later frame
#ifndef NDEBUG
    // Debug builds show where art is missing; release builds simply skip it.
    Touch(dst.x, dst.y, dst.x + dst.width, dst.y + dst.height);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 255, 0, 255, 255);
    SDL_FRect r = ToF(dst);
    SDL_RenderDrawRectF(_renderer, &r);
#else
    (void)dst;
#endif
}

SdlPainter::Placement SdlPainter::Place(const SpriteTexture& t, const Rect& dst, bool flipX, bool flipY) {
    Placement p{ToF(dst), 1, 1, t.WholeWidth(), t.WholeHeight(), flipX, flipY, t.partX, t.partY};
    if (t.pad > 0) {
        // The outline margin lives outside the sprite's own rect: grow the rect by it, at the draw scale.
        float sx = dst.width / float(t.width - 2 * t.pad), sy = dst.height / float(t.height - 2 * t.pad);
        p.d = {dst.x - t.pad * sx, dst.y - t.pad * sy, dst.width + 2 * t.pad * sx,
               dst.height + 2 * t.pad * sy};
    }
    p.sx = p.d.w / float(p.tw);
    p.sy = p.d.h / float(p.th);
    return p;
}

const SpriteTexture* SdlPainter::TextureFor(std::string_view sprite, const Rect& dst, bool flipX, bool flipY,
                                            const MaterialSpec& material) {
    const Vector2 screen = ScreenSize();
    if (!_parts || screen.x <= 0 || screen.y <= 0 ||
        (dst.width <= screen.x * PART_OVER && dst.height <= screen.y * PART_OVER))
        return _sprites.Get(sprite, dst.width, dst.height, material);
    // The screen in the sprite's own fractions, unflipped.
    float x0 = std::clamp(-dst.x / dst.width, 0.0f, 1.0f),
          x1 = std::clamp((screen.x - dst.x) / dst.width, 0.0f, 1.0f);
    float y0 = std::clamp(-dst.y / dst.height, 0.0f, 1.0f),
          y1 = std::clamp((screen.y - dst.y) / dst.height, 0.0f, 1.0f);
    if (flipX) std::tie(x0, x1) = std::pair(1 - x1, 1 - x0);
    if (flipY) std::tie(y0, y1) = std::pair(1 - y1, 1 - y0);
    return _sprites.GetPart(sprite, dst.width, dst.height, material, {x0, y0, x1 - x0, y1 - y0});
}

SDL_FRect SdlPainter::Placement::On(const SDL_Rect& r) const {
    const float fx = flipX ? float(tw - (px + r.x) - r.w) : float(px + r.x),
                fy = flipY ? float(th - (py + r.y) - r.h) : float(py + r.y);
    return {d.x + fx * sx, d.y + fy * sy, float(r.w) * sx, float(r.h) * sy};
}

bool SdlPainter::RowHidden(const Placement& p, int row) const {
    const int whole = p.py + row; // the row in the whole raster
    const float top = p.d.y + float(p.flipY ? p.th - whole - 1 : whole) * p.sy, bottom = top + p.sy;
    for (const RowSpan& h : _hidden)
        if (h.top <= top && bottom <= h.bottom) return true;
    return false;
}

void SdlPainter::CopyPart(SDL_Texture* texture, const SDL_Rect& src, const Placement& p, int flip) {
    auto copy = [&](const SDL_Rect& part) {
        const SDL_FRect q = p.On(part);
        Count(texture, q.x, q.y, q.w, q.h);
        if (flip == 0)
            SDL_RenderCopyF(_renderer, texture, &part, &q);
        else
            SDL_RenderCopyExF(_renderer, texture, &part, &q, 0, nullptr, SDL_RendererFlip(flip));
    };
    const SDL_FRect q = p.On(src);
    bool touches = false;
    for (const RowSpan& h : _hidden)
        touches = touches || (h.top < q.y + q.h && q.y < h.bottom);
    if (!touches) return copy(src);
    // Whole texture rows that land under a solid draw still to come are left out; a row only partly under
    // one is drawn, so the edge stays exact.
    for (int row = src.y, end = src.y + src.h; row < end;) {
        while (row < end && RowHidden(p, row))
            ++row;
        const int first = row;
        while (row < end && !RowHidden(p, row))
            ++row;
        if (row > first) copy({src.x, first, src.w, row - first});
    }
}

void SdlPainter::DrawSprite(std::string_view sprite, const Rect& dst, Color tint, BlendMode blend,
                            float rotationDeg, bool flipX, bool flipY, const MaterialSpec& material) {
    if (Clipped()) return;
    // Faded below the last level of alpha, a blended or added draw changes no pixel but still fills them all.
    if (dst.width <= 0 || dst.height <= 0 || Byte(tint.a) == 0) return;
    const SpriteTexture* t = rotationDeg == 0 ? TextureFor(sprite, dst, flipX, flipY, material)
                                              : _sprites.Get(sprite, dst.width, dst.height, material);
    if (!t) return DrawMissing(dst); // missing (or, from a part, wholly off screen: nothing shows)
    const Placement p = Place(*t, dst, flipX, flipY);
    const Coverage& cover = t->cover;
    if (cover.bounds.w <= 0 || cover.bounds.h <= 0) return; // not one visible pixel
    Prepare(t->texture, tint, blend);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (rotationDeg == 0 && !cover.rects.empty()) {
        // Only where the raster has pixels; solid parts are copied without blending when nothing fades them.
        const bool copySolid = blend == BlendMode::ALPHA && Byte(tint.a) == 255;
        for (const CoverRect& r : cover.rects) {
            if (r.opaque && copySolid) SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_NONE);
            CopyPart(t->texture, {r.x, r.y, r.w, r.h}, p, flip);
            if (r.opaque && copySolid) SDL_SetTextureBlendMode(t->texture, ToSdl(blend));
        }
        return;
    }
    if (rotationDeg == 0) return CopyPart(t->texture, cover.bounds, p, flip);
    if (!_software && DrawTurned(*t, p, tint, rotationDeg)) return;
    if (_software) {
        // The software renderer rotates by building a temporary surface per call; two textured triangles
        // cost a fraction of that.
        Count(t->texture, p.d.x, p.d.y, p.d.w, p.d.h);
        return DrawQuad(t->texture, p.d, tint, rotationDeg, flipX, flipY);
    }
    const SDL_FRect q = p.On(cover.bounds);
    Count(t->texture, q.x, q.y, q.w, q.h);
    // Turn about the centre of the whole sprite, not of the part drawn.
    const SDL_FPoint centre{p.d.x + p.d.w * 0.5f - q.x, p.d.y + p.d.h * 0.5f - q.y};
    {
        // The turned quad reaches past the unturned one: a layer must lay over all of it.
        const float rad = rotationDeg * DEG2RAD, c = std::cos(rad), s = std::sin(rad);
        const float cx = q.x + centre.x, cy = q.y + centre.y;
        Box box;
        for (const auto& [px, py] :
             {std::pair{q.x, q.y}, {q.x + q.w, q.y}, {q.x, q.y + q.h}, {q.x + q.w, q.y + q.h}})
            box.Add(Turned(px - cx, py - cy, cx, cy, c, s));
        Touch(box);
    }
    SDL_RenderCopyExF(_renderer, t->texture, &cover.bounds, &q, rotationDeg, &centre, SDL_RendererFlip(flip));
}

bool SdlPainter::DrawTurned(const SpriteTexture& t, const Placement& p, Color tint, float rotationDeg) {
    if (!MeshOf(t.cover, _mesh)) return false;
    // Every corner comes from its texture pixel through the same sums, so bands meeting along an edge
    // meet exactly and no pixel there is left out or drawn twice.
    const float rad = rotationDeg * DEG2RAD, c = std::cos(rad), s = std::sin(rad);
    const float cx = p.d.x + p.d.w * 0.5f, cy = p.d.y + p.d.h * 0.5f;
    const float tw = float(t.width), th = float(t.height);
    const SDL_Color col = ToColor(tint);
    Box box;
    _vertexScratch.resize(_mesh.points.size());
    for (size_t i = 0; i < _mesh.points.size(); ++i) {
        const SDL_Point k = _mesh.points[i];
        const float fx = p.flipX ? tw - float(k.x) : float(k.x), fy = p.flipY ? th - float(k.y) : float(k.y);
        const SDL_FPoint at = Turned(p.d.x + fx * p.sx - cx, p.d.y + fy * p.sy - cy, cx, cy, c, s);
        box.Add(at);
        _vertexScratch[i] = {at, col, {float(k.x) / tw, float(k.y) / th}};
    }
    Count(t.texture, 0, 0, 0, 0); // one draw call; the area is the mesh's, not its box's
    _stats.pixelsFilled += _mesh.area * double(p.sx) * double(p.sy);
    Touch(box);
    // Colour and alpha ride on the vertices.
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    SDL_RenderGeometry(_renderer, t.texture, _vertexScratch.data(), int(_vertexScratch.size()),
                       _mesh.indices.data(), int(_mesh.indices.size()));
    return true;
}

void SdlPainter::SolidRows(std::string_view sprite, const Rect& dst, Color tint, BlendMode blend,
                           float rotationDeg, bool flipX, bool flipY, const MaterialSpec& material,
                           std::vector<RowSpan>& out) {
    // Only an unturned, unfaded sprite at least as wide as the screen can fill rows from edge to edge.
    if (!_coverage || Clipped() || rotationDeg != 0 || blend != BlendMode::ALPHA || Byte(tint.a) != 255 ||
        _inLayer)
        return;
    const float screenW = ScreenSize().x;
    if (screenW <= 0 || dst.width < screenW || dst.height <= 0) return;
    const SpriteTexture* t = TextureFor(sprite, dst, flipX, flipY, material);
    if (!t) return;
    const Placement p = Place(*t, dst, flipX, flipY);
    for (const CoverRect& r : t->cover.rects) {
        if (!r.opaque) continue;
        const SDL_FRect q = p.On({r.x, r.y, r.w, r.h});
        if (q.x <= 0 && q.x + q.w >= screenW) out.push_back({q.y, q.y + q.h});
    }
}

void SdlPainter::SetCoverage(bool on) {
    _coverage = on;
    _sprites.SetCoverage(on);
    _sprites.SetBackgroundRaster(on);
    _hidden.clear();
}

void SdlPainter::SetHiddenRows(const RowSpan* rows, int count) {
    _hidden.clear();
    if (!_coverage) return;
    for (int i = 0; i < count; ++i)
        if (rows[i].bottom > rows[i].top) _hidden.push_back(rows[i]);
    // Sorted and joined where they touch, so a texture row across two of them still counts as hidden.
    std::sort(_hidden.begin(), _hidden.end(),
              [](const RowSpan& a, const RowSpan& b) { return a.top < b.top; });
    size_t n = 0;
    for (const RowSpan& h : _hidden) {
        if (n > 0 && h.top <= _hidden[n - 1].bottom)
            _hidden[n - 1].bottom = std::max(_hidden[n - 1].bottom, h.bottom);
        else
            _hidden[n++] = h;
    }
    _hidden.resize(n);
}

void SdlPainter::DrawQuad(SDL_Texture* texture, const SDL_FRect& d, Color tint, float rotationDeg, bool flipX,
                          bool flipY) {
    float rad = rotationDeg * DEG2RAD, c = std::cos(rad), s = std::sin(rad);
    float cx = d.x + d.w * 0.5f, cy = d.y + d.h * 0.5f, hw = d.w * 0.5f, hh = d.h * 0.5f;
    SDL_Color col = ToColor(tint);
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        float lx = corner[i][0] * hw, ly = corner[i][1] * hh;
        float u = corner[i][0] > 0 ? 1.0f : 0.0f, w = corner[i][1] > 0 ? 1.0f : 0.0f;
        if (flipX) u = 1 - u;
        if (flipY) w = 1 - w;
        v[i] = {Turned(lx, ly, cx, cy, c, s), col, {u, w}};
    }
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    for (const SDL_Vertex& k : v)
        Touch(k.position.x - 1, k.position.y - 1, k.position.x + 1, k.position.y + 1);
    // Colour and alpha ride on the vertices.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(_renderer, texture, v, 4, QUAD, 6);
}

void SdlPainter::DrawSpriteSliced(std::string_view sprite, const Rect& dst, Color tint, float border) {
    if (Clipped()) return;
    if (dst.width <= 0 || dst.height <= 0) return;
    const SpriteTexture* t = _sprites.GetNatural(sprite);
    if (!t) return DrawMissing(dst);
    Prepare(t->texture, tint, BlendMode::ALPHA);
    Count(t->texture, dst.x, dst.y, dst.width, dst.height, 9);
    float sb = std::clamp(border, 0.0f, std::min(t->width, t->height) * 0.5f); // source pixels
    float db = std::min({sb, dst.width * 0.5f, dst.height * 0.5f});            // destination pixels
    const float sx[4] = {0, sb, t->width - sb, float(t->width)};
    const float sy[4] = {0, sb, t->height - sb, float(t->height)};
    const float dx[4] = {dst.x, dst.x + db, dst.x + dst.width - db, dst.x + dst.width};
    const float dy[4] = {dst.y, dst.y + db, dst.y + dst.height - db, dst.y + dst.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect s{int(sx[col]), int(sy[row]), int(sx[col + 1] - sx[col]), int(sy[row + 1] - sy[row])};
            SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            SDL_RenderCopyF(_renderer, t->texture, &s, &d);
        }
}

void SdlPainter::DrawSpriteFilled(std::string_view sprite, const Rect& dst, Color tint,
                                  const FillSpec& fill) {
    if (Clipped()) return;
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0 || dst.width <= 0 || dst.height <= 0) return;
    const SpriteTexture* t = _sprites.Get(sprite, dst.width, dst.height);
    if (!t) return DrawMissing(dst);
    Prepare(t->texture, tint, BlendMode::ALPHA);
    Count(t->texture, dst.x, dst.y, dst.width, dst.height); // the whole rect: a bound for a partial fill
    if (fill.method == FillMethod::RADIAL_360 && amount < 1) return DrawRadial(*t, dst, tint, fill);
    SDL_FRect d = ToF(dst);
    SDL_Rect s{0, 0, t->width, t->height};
    if (fill.method == FillMethod::RADIAL_360) {
        // Full: a plain copy, without the fan's diagonal seams.
    } else if (fill.method == FillMethod::HORIZONTAL) {
        d.w = dst.width * amount;
        s.w = std::max(1, int(std::lround(t->width * amount)));
        if (fill.origin == 1) d.x = dst.x + dst.width - d.w, s.x = t->width - s.w; // fills from the right
    } else {
        d.h = dst.height * amount;
        s.h = std::max(1, int(std::lround(t->height * amount)));
        if (fill.origin == 0) d.y = dst.y + dst.height - d.h, s.y = t->height - s.h; // fills from the bottom
    }
    SDL_RenderCopyF(_renderer, t->texture, &s, &d);
}

void SdlPainter::DrawRadial(const SpriteTexture& t, const Rect& dst, Color tint, const FillSpec& fill) {
    // A fan from the centre through points on the rect's edge. Corners inside the swept angle are fan points
    // too, so every triangle has one straight edge along the rect and the covered area is exact.
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    Vector2 c{dst.x + dst.width * 0.5f, dst.y + dst.height * 0.5f};
    // Screen angles, y down: 90 is straight down. Origins: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr float START[4] = {90, 0, 270, 180};
    float start = START[std::clamp(fill.origin, 0, 3)];
    float dir = fill.clockwise ? 1.0f : -1.0f; // clockwise on screen is increasing angle with y down
    float sweep = 360.0f * amount;
    auto edgePoint = [&](float deg) {
        float rad = deg * DEG2RAD, cx = std::cos(rad), cy = std::sin(rad);
        float tx = std::fabs(cx) > 1e-6f ? (dst.width * 0.5f) / std::fabs(cx) : 1e9f;
        float ty = std::fabs(cy) > 1e-6f ? (dst.height * 0.5f) / std::fabs(cy) : 1e9f;
        float k = std::min(tx, ty);
        return Vector2{c.x + cx * k, c.y + cy * k};
    };
    float cornerAngles[4];
    float ca = std::atan2(dst.height, dst.width) * RAD2DEG;
    cornerAngles[0] = ca, cornerAngles[1] = 180 - ca, cornerAngles[2] = 180 + ca, cornerAngles[3] = 360 - ca;
    float steps[6];
    int n = 0;
    steps[n++] = 0;
    // Corner offsets along the sweep, ascending.
    float offs[4];
    for (int i = 0; i < 4; ++i) {
        float o = std::fmod((cornerAngles[i] - start) * dir + 720.0f, 360.0f);
        offs[i] = o;
    }
    std::sort(offs, offs + 4);
    for (float o : offs)
        if (o > 0 && o < sweep) steps[n++] = o;
    steps[n++] = sweep;
    SDL_Color col = ToColor(tint);
    auto vertexAt = [&](Vector2 p) {
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = col;
        // SDL refuses the whole draw when a coordinate strays outside 0..1 by rounding.
        v.tex_coord = {std::clamp((p.x - dst.x) / dst.width, 0.0f, 1.0f),
                       std::clamp((p.y - dst.y) / dst.height, 0.0f, 1.0f)};
        return v;
    };
    _vertexScratch.clear();
    for (int i = 0; i + 1 < n; ++i) {
        _vertexScratch.push_back(vertexAt(c));
        _vertexScratch.push_back(vertexAt(edgePoint(start + dir * steps[i])));
        _vertexScratch.push_back(vertexAt(edgePoint(start + dir * steps[i + 1])));
    }
    // Colour and alpha are carried by the vertices; clear the texture mods set by Prepare.
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    SDL_RenderGeometry(_renderer, t.texture, _vertexScratch.data(), int(_vertexScratch.size()), nullptr, 0);
}

void SdlPainter::DrawRect(const Rect& dst, Color color, BlendMode blend) {
    if (Clipped()) return;
    if (dst.width <= 0 || dst.height <= 0) return;
    SDL_Color c = ToColor(color);
    // A solid colour over alpha blending is a plain write: no need to read what is underneath.
    SDL_SetRenderDrawBlendMode(_renderer,
                               blend == BlendMode::ALPHA && c.a == 255 ? SDL_BLENDMODE_NONE : ToSdl(blend));
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r = ToF(dst);
    auto fill = [&](const SDL_FRect& part) {
        Count(nullptr, part.x, part.y, part.w, part.h);
        SDL_RenderFillRectF(_renderer, &part);
    };
    // Rows a solid draw still to come will cover are left out (the hidden rows are sorted and apart).
    float y = r.y;
    const float end = r.y + r.h;
    for (const RowSpan& h : _hidden) {
        if (h.bottom <= y) continue;
        if (h.top >= end) break;
        if (h.top > y) fill({r.x, y, r.w, h.top - y});
        y = std::max(y, h.bottom);
    }
    if (y < end) fill({r.x, y, r.w, end - y});
}

void SdlPainter::DrawGeometry(std::string_view sprite, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount, BlendMode blend) {
    if (Clipped()) return;
    if (!vertices || vertexCount <= 0) return;
    // The bounding boxes on screen and in the texture.
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (int i = 0; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
        const float u = std::clamp(vertices[i].uv.x, 0.0f, 1.0f),
                    v = std::clamp(vertices[i].uv.y, 0.0f, 1.0f);
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    SDL_Texture* texture = nullptr;
    // Texture coordinates into the texture drawn: the whole raster's, moved into the part it holds.
    float uScale = 1, vScale = 1, uShift = 0, vShift = 0;
    if (!sprite.empty()) {
        // The whole sprite's size on screen, from the share of its texture the vertices span.
        const float spanU = u1 - u0, spanV = v1 - v0;
        const float w = std::max(1.0f, spanU > 0.01f ? (x1 - x0) / spanU : x1 - x0),
                    h = std::max(1.0f, spanV > 0.01f ? (y1 - y0) / spanV : y1 - y0);
        const bool part = _parts && spanU > 0.01f && spanV > 0.01f && (spanU < 1 || spanV < 1);
        const SpriteTexture* t =
            part ? _sprites.GetPart(sprite, w, h, {}, {u0, v0, spanU, spanV}) : _sprites.Get(sprite, w, h);
        if (!t) return DrawMissing({x0, y0, x1 - x0, y1 - y0});
        texture = t->texture;
        uScale = float(t->WholeWidth()) / float(t->width), uShift = float(t->partX) / float(t->width);
        vScale = float(t->WholeHeight()) / float(t->height), vShift = float(t->partY) / float(t->height);
        Prepare(texture, Color::White(), blend);
    }
    SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    Count(texture, x0, y0, x1 - x0, y1 - y0); // the bounding box: an upper bound for a strip
    _vertexScratch.resize(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        _vertexScratch[i] = {{v.position.x, v.position.y},
                             ToColor(v.color),
                             {std::clamp(v.uv.x, 0.0f, 1.0f) * uScale - uShift,
                              std::clamp(v.uv.y, 0.0f, 1.0f) * vScale - vShift}};
    }
    SDL_RenderGeometry(_renderer, texture, _vertexScratch.data(), vertexCount, indices,
                       indices ? indexCount : 0);
}

void SdlPainter::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
    if (Clipped()) return;
    if (style.color.a <= 0) return;
    const TextCache::Entry* e = _texts.Get(utf8, style);
    if (!e) return;
    float x = box.x, y = box.y;
    if (style.align == TextStyle::Align::CENTER) x += (box.width - e->width) * 0.5f;
    if (style.align == TextStyle::Align::RIGHT) x += box.width - e->width;
    if (style.valign == TextStyle::VAlign::MIDDLE) y += (box.height - e->height) * 0.5f;
    if (style.valign == TextStyle::VAlign::BOTTOM) y += box.height - e->height;
    Prepare(e->texture, style.color, BlendMode::ALPHA);
    // Whole pixels keep glyph edges crisp.
    SDL_FRect d{std::round(x), std::round(y), float(e->width), float(e->height)};
    Count(e->texture, d.x, d.y, d.w, d.h);
    SDL_RenderCopyF(_renderer, e->texture, nullptr, &d);
}

Vector2 SdlPainter::MeasureText(std::string_view utf8, const TextStyle& style) {
    return _texts.Measure(utf8, style);
}

void SdlPainter::ApplyClip() {
    // SDL cannot express "clip everything" (an empty rect reads as no clip), so Clipped() guards the draws.
    if (!_clips.empty() && Clipped()) return;
    SDL_RenderSetClipRect(_renderer, _clips.empty() ? nullptr : &_clips.back());
}

void SdlPainter::PushClip(const Rect& clip) {
    int x0 = int(std::floor(clip.x)), y0 = int(std::floor(clip.y));
    int x1 = int(std::ceil(clip.x + clip.width)), y1 = int(std::ceil(clip.y + clip.height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!_clips.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&_clips.back(), &r, &out)) out = {_clips.back().x, _clips.back().y, 0, 0};
        r = out;
    }
    if (r.w <= 0 || r.h <= 0) r.w = r.h = 0; // draws are skipped while an empty clip is innermost
    _clips.push_back(r);
    ApplyClip();
}

void SdlPainter::PopClip() {
    if (_clips.empty()) {
        Log::Error("[Render] PopClip without a matching PushClip");
        return;
    }
    _clips.pop_back();
    ApplyClip();
}

void SdlPainter::BeginLayer() {
    if (_inLayer) return;
    Vector2 size = ScreenSize();
    int w = int(std::lround(size.x)), h = int(std::lround(size.y));
    if (w <= 0 || h <= 0) return;
    int lw = 0, lh = 0;
    if (_layer) SDL_QueryTexture(_layer, nullptr, nullptr, &lw, &lh);
    bool fresh = false;
    if (!_layer || lw != w || lh != h) {
        fresh = true;
        if (_layer) SDL_DestroyTexture(_layer);
        _layer = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!_layer) return; // no off-screen drawing here: the parts draw straight to the frame
        // Drawn parts leave their colour already scaled by their coverage, so the layer is laid over with
        // the premultiplied blend; where the renderer lacks it, plain blending darkens only the soft edges.
        SDL_BlendMode pre = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        _layerPremultiplied = SDL_SetTextureBlendMode(_layer, pre) == 0;
        if (!_layerPremultiplied) SDL_SetTextureBlendMode(_layer, SDL_BLENDMODE_BLEND);
    }
    _layerParent = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, _layer) != 0) return;
    _inLayer = true;
    // The layer is clear except where the last one drew: clear that (all of it when new).
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    if (fresh) {
        SDL_RenderClear(_renderer);
    } else if (_layerUsed.w > 0 && _layerUsed.h > 0) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderFillRect(_renderer, &_layerUsed);
    }
    _layerUsed = {};
    _touched = {};
    ApplyClip();
}

void SdlPainter::EndLayer(float alpha) {
    if (!_inLayer) return;
    _inLayer = false;
    SDL_SetRenderTarget(_renderer, _layerParent);
    ApplyClip();
    // Only the part the draws reached, in whole pixels with one to spare for filtered edges; the rest of the
    // layer is clear and would change nothing.
    int lw = 0, lh = 0;
    SDL_QueryTexture(_layer, nullptr, nullptr, &lw, &lh);
    // Clamped before rounding: the box may lie far off screen, or hold nothing at all (inverted).
    const int x0 = int(std::floor(std::clamp(_touched.x0 - 1, 0.0f, float(lw)))),
              y0 = int(std::floor(std::clamp(_touched.y0 - 1, 0.0f, float(lh))));
    const int x1 = int(std::ceil(std::clamp(_touched.x1 + 1, 0.0f, float(lw)))),
              y1 = int(std::ceil(std::clamp(_touched.y1 + 1, 0.0f, float(lh))));
    _layerUsed = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{};
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha <= 0 || _layerUsed.w <= 0) return;
    // Premultiplied: the colour fades with the alpha. Plain blending fades through the alpha alone.
    Uint8 a = Byte(alpha);
    if (_layerPremultiplied)
        SDL_SetTextureColorMod(_layer, a, a, a);
    else
        SDL_SetTextureColorMod(_layer, 255, 255, 255);
    SDL_SetTextureAlphaMod(_layer, a);
    Count(_layer, float(_layerUsed.x), float(_layerUsed.y), float(_layerUsed.w), float(_layerUsed.h));
    SDL_RenderCopy(_renderer, _layer, &_layerUsed, &_layerUsed);
}

void SdlPainter::BlurBackground(float strength) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (strength <= 0) return;
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(_renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w <= 0 || h <= 0) return;
    Touch(0, 0, float(w), float(h));
    // Read back at full size (logical scaling off), blur a quarter-size copy, stretch it back over the
    // screen.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(_renderer, &lw, &lh);
    if (lw > 0) SDL_RenderSetLogicalSize(_renderer, 0, 0);
    SDL_RenderSetScale(_renderer, 1, 1);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);

    _blurPixels.resize(size_t(w) * h);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _blurPixels.data(), w * 4) == 0) {
        constexpr int DOWN = 4;
        int sw = std::max(1, w / DOWN), sh = std::max(1, h / DOWN);
        _blurSmall.resize(size_t(sw) * sh);
        _blurScratch.resize(size_t(sw) * sh);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                uint32_t sum[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < DOWN; ++dy)
                    for (int dx = 0; dx < DOWN; ++dx) {
                        uint32_t p = _blurPixels[size_t(std::min(h - 1, y * DOWN + dy)) * w +
                                                 std::min(w - 1, x * DOWN + dx)];
                        for (int c = 0; c < 4; ++c)
                            sum[c] += (p >> (8 * c)) & 0xFF;
                    }
                uint32_t out = 0;
                for (int c = 0; c < 4; ++c)
                    out |= (sum[c] / (DOWN * DOWN)) << (8 * c);
                _blurSmall[size_t(y) * sw + x] = out | 0xFF000000u; // the screen is opaque
            }
        int radius = std::max(1, int(std::lround(strength * 6)));
        SurfaceEffects::BoxBlur(_blurSmall.data(), sw, sh, radius, 3, _blurScratch.data());
        if (!_blurTexture || _blurW != sw || _blurH != sh) {
            if (_blurTexture) SDL_DestroyTexture(_blurTexture);
            _blurTexture =
                SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, sw, sh);
            _blurW = sw, _blurH = sh;
            if (_blurTexture) SDL_SetTextureScaleMode(_blurTexture, SDL_ScaleModeLinear);
        }
        if (_blurTexture) {
            SDL_UpdateTexture(_blurTexture, nullptr, _blurSmall.data(), sw * 4);
            SDL_SetTextureBlendMode(_blurTexture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(_renderer, _blurTexture, nullptr, nullptr);
        }
    } else {
        Log::Warning(std::string("[Render] blur readback failed: ") + SDL_GetError());
    }
    if (lw > 0) SDL_RenderSetLogicalSize(_renderer, lw, lh);
    SDL_RenderSetScale(_renderer, scaleX, scaleY);
    if (lw <= 0) SDL_RenderSetViewport(_renderer, &viewport);
    ApplyClip();
}

} // namespace engine
