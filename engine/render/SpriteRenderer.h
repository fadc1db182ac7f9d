#pragma once
// Draws one sprite in the world at its object's transform: position, z rotation and scale through the
// parents. A negative world scale on one axis mirrors the sprite (a fighter facing left has scale x = -1).
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

template <class T> class FieldBuilder;

class SpriteRenderer : public Renderer {
public:
    std::string sprite; // asset path; empty draws nothing
    Vector2 size;       // world units (width, height); zero: natural pixel size / pixelsPerUnit
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f}; // 0..1 across the sprite, from its bottom-left, at the transform's position
    Color color = Color::White();
    bool flipX = false, flipY = false;
    MaterialSpec material;

    // The fields templates may set; registered by RegisterRenderComponents().
    static void DeclareFields(FieldBuilder<SpriteRenderer>& fields);

    void Draw(Painter& painter, const Camera& camera) override;
    void SolidRows(Painter& painter, const Camera& camera, std::vector<RowSpan>& out) override;
    // World size this renderer draws at (asks the painter for the natural size when `size` is zero).
    Vector2 WorldSize(Painter& painter) const;

private:
    // Where the sprite lands on screen this frame; false when it draws nothing there.
    bool Locate(Painter& painter, const Camera& camera, Rect& dst, float& angleDeg, bool& mirrored) const;
};

} // namespace engine
