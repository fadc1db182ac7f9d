#include "game/battle/Parallax.h"

#include <cmath>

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
    // Corners in local units, from the pivot.
    const float left = -sr->pivot.x * size.x, bottom = -sr->pivot.y * size.y;
    const float right = left + size.x, top = bottom + size.y;
    float u = offset.x - std::floor(offset.x); // texture column shown at the left edge
    const float split = left + (1 - u) * size.x;
    auto corner = [&](float x, float y, float uvx, float uvy) {
        engine::Vector3 s = camera.WorldToScreenPoint(m.Apply({x, y, 0}));
        return engine::Vertex{{s.x, s.y}, sr->color, {uvx, uvy}};
    };
    if (camera.PixelsPerUnitAt(m.Apply({0, 0, 0}).z) <= 0) return;
    // Left piece: texture u..1; right piece: texture 0..u. One call, so the sprite is rasterised at full
    // size.
    _quad[0] = corner(left, top, u, 0);
    _quad[1] = corner(split, top, 1, 0);
    _quad[2] = corner(split, bottom, 1, 1);
    _quad[3] = corner(left, bottom, u, 1);
    _quad[4] = corner(split, top, 0, 0);
    _quad[5] = corner(right, top, u, 0);
    _quad[6] = corner(right, bottom, u, 1);
    _quad[7] = corner(split, bottom, 0, 1);
    painter.DrawGeometry(sr->sprite, _quad, 8, _indices, 12, blend);
}

void Parallax::DeclareFields(engine::FieldBuilder<Parallax>& fields) {
    fields.Field("speed", &Parallax::speed).Field("offset", &Parallax::offset);
}

} // namespace vaeloria
