#include "game/battle/Parallax.h"

#include <cmath>
#include <utility>

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace vaeloria {

void Parallax::Awake() {
    TakeRenderer();
}

void Parallax::TakeRenderer() {
    renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!renderer) {
        engine::Log::Warning("[Parallax] '" + gameObject().name + "' has no SpriteRenderer to scroll");
        return;
    }
    sortingLayerName = renderer->sortingLayerName;
    sortingOrder = renderer->sortingOrder;
    blend = renderer->blend;
    renderer->SetEnabled(false);
}

void Parallax::Update() {
    offset.x = engine::Time::time * speed;
}

void Parallax::Draw(engine::Painter& painter, const engine::Camera& camera) {
    engine::SpriteRenderer* sr = renderer.Get();
    if (!sr || sr->sprite.empty() || sr->color.a <= 0) return;
    engine::Vector2 size = sr->WorldSize(painter);
    if (size.x <= 0 || size.y <= 0) return;
    const engine::Affine2D m = transform().LocalToWorld();
    if (camera.PixelsPerUnitAt(m.Apply({0, 0, 0}).z) <= 0) return;
    // Corners in local units, from the pivot.
    const float left = -sr->pivot.x * size.x, bottom = -sr->pivot.y * size.y;
    const float right = left + size.x, top = bottom + size.y;
    float u = offset.x - std::floor(offset.x); // texture column shown at the left edge
    const float split = left + (1 - u) * size.x;
    const auto screen = [&](float x, float y) {
        const engine::Vector3 s = camera.WorldToScreenPoint(m.Apply({x, y, 0}));
        return engine::Vector2{s.x, s.y};
    };
    // Left piece: texture u..1; right piece: texture 0..u. Each is cut to the screen, texture coordinates
    // with it, so the painter rasterises only the part of a sky many screens wide that shows.
    const engine::Vector2 screenSize = painter.ScreenSize();
    const auto piece = [&](float x0, float x1, float u0, float u1) {
        engine::Vector2 a = screen(x0, top), b = screen(x1, bottom); // top left and bottom right on screen
        float v0 = 0, v1 = 1;
        if (b.x < a.x) std::swap(a.x, b.x), std::swap(u0, u1); // a mirrored layer
        if (b.y < a.y) std::swap(a.y, b.y), std::swap(v0, v1);
        if (b.x <= a.x || b.y <= a.y) return;
        const auto cut = [](float& p0, float& p1, float& t0, float& t1, float limit) {
            const float k = (t1 - t0) / (p1 - p0);
            if (p0 < 0) t0 += (0 - p0) * k, p0 = 0;
            if (p1 > limit) t1 -= (p1 - limit) * k, p1 = limit;
        };
        if (screenSize.x > 0 && screenSize.y > 0) {
            cut(a.x, b.x, u0, u1, screenSize.x);
            cut(a.y, b.y, v0, v1, screenSize.y);
            if (b.x <= a.x || b.y <= a.y) return; // off screen
        }
        _quad[0] = {a, sr->color, {u0, v0}};
        _quad[1] = {{b.x, a.y}, sr->color, {u1, v0}};
        _quad[2] = {b, sr->color, {u1, v1}};
        _quad[3] = {{a.x, b.y}, sr->color, {u0, v1}};
        painter.DrawGeometry(sr->sprite, _quad, 4, _indices, 6, blend);
    };
    piece(left, split, u, 1);
    piece(split, right, 0, u);
}

void Parallax::DeclareFields(engine::FieldBuilder<Parallax>& fields) {
    fields.Field("speed", &Parallax::speed).Field("offset", &Parallax::offset);
}

} // namespace vaeloria
