/*
 * Places a sprite on screen and hands it to the Painter. Drawing and the query for solid rows go
 * through the same placement step, which turns the transform, pivot and world size into a screen
 * rectangle, an angle and a mirror flag, or rejects the sprite. Passing both calls the same values
 * keeps the reported rows in line with the drawn pixels.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void SpriteRenderer::DeclareFields(FieldBuilder<SpriteRenderer>& fields) {
    fields.Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("material", &SpriteRenderer::material)
        .Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("blend", &Renderer::blend, {{"ALPHA", BlendMode::ALPHA}, {"ADDITIVE", BlendMode::ADDITIVE}});
}

Vector2 SpriteRenderer::WorldSize(Painter& painter) const {
    // One non-zero component is enough to override the natural size, so (3, 0) is returned as is
    // and Locate then rejects it.
    if (size.x != 0 || size.y != 0) return size;
    Vector2 natural = painter.SpriteSize(sprite);
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return natural / ppu;
}

bool SpriteRenderer::Locate(Painter& painter, const Camera& camera, Rect& dst, float& angleDeg,
                            bool& mirrored) const {
    if (sprite.empty() || color.a <= 0) return false;
    Vector2 wsize = WorldSize(painter);
    if (wsize.x <= 0 || wsize.y <= 0) return false;
    Affine2D m = transform().LocalToWorld();
    // Offset from pivot to middle: pivot (0, 0) with size 2 × 1 gives (1, 0.5).
    Vector3 centreLocal{(0.5f - pivot.x) * wsize.x, (0.5f - pivot.y) * wsize.y, 0};
    Vector3 centre = m.Apply(centreLocal);
    float ppu = camera.PixelsPerUnitAt(centre.z);
    if (ppu <= 0) return false; // behind a perspective camera
    // Texture right and texture down as screen vectors (y down). Their orientation tells mirrored from not.
    Vector2 ex = m.ApplyVector({wsize.x, 0}), ey = m.ApplyVector({0, wsize.y});
    Vector2 right{ex.x * ppu, -ex.y * ppu}, down{-ey.x * ppu, ey.y * ppu};
    float w = right.Magnitude(), h = down.Magnitude();
    if (w < 1e-3f || h < 1e-3f) return false;
    // A negative cross product means a flipped axis. The angle then comes from the reversed right
    // vector, to be paired with a horizontal flip: scale x -1 gives 0°, scale y -1 gives 180°.
    mirrored = right.x * down.y - right.y * down.x < 0;
    float angle = mirrored ? std::atan2(-right.y, -right.x) : std::atan2(right.y, right.x);
    Vector3 screen = camera.WorldToScreenPoint(centre);
    Vector2 screenSize = painter.ScreenSize();
    // Half the diagonal bounds the box at every rotation: 30 × 40 pixels reach 25.
    float reach = 0.5f * std::sqrt(w * w + h * h);
    if (screen.x + reach < 0 || screen.y + reach < 0 || screen.x - reach > screenSize.x ||
        screen.y - reach > screenSize.y)
        return false;
    // Unrotated box; the turn is in angleDeg alone.
    dst = {screen.x - w * 0.5f, screen.y - h * 0.5f, w, h};
    angleDeg = angle * RAD2DEG;
    return true;
}

void SpriteRenderer::Draw(Painter& painter, const Camera& camera) {
    Rect dst;
    float angle = 0;
    bool mirrored = false;
    // Two horizontal flips cancel out.
    if (Locate(painter, camera, dst, angle, mirrored))
        painter.DrawSprite(sprite, dst, color, blend, angle, mirrored != flipX, flipY, material);
}

void SpriteRenderer::SolidRows(Painter& painter, const Camera& camera, std::vector<RowSpan>& out) {
    // Additive or translucent sprites let what is behind show through, so they add no rows.
    if (blend != BlendMode::ALPHA || color.a < 1) return;
    Rect dst;
    float angle = 0;
    bool mirrored = false;
    if (Locate(painter, camera, dst, angle, mirrored))
        painter.SolidRows(sprite, dst, color, blend, angle, mirrored != flipX, flipY, material, out);
}

} // namespace engine
