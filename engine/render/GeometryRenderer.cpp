/*
 * Maps a triangle mesh through the object's transform and the camera into a reused screen buffer,
 * then submits it as one painter call.
 */
#include "engine/render/GeometryRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void GeometryRenderer::Draw(Painter& painter, const Camera& camera) {
    if (vertices.empty() || color.a <= 0) return;
    Affine2D m = transform().LocalToWorld();
    _screen.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        Vector3 world = m.Apply(Vector3{v.position.x, v.position.y, 0});
        Vector3 s = camera.WorldToScreenPoint(world);
        // Under a perspective camera, one vertex nearer than NEAR_DISTANCE drops the whole mesh
        // for this draw, because triangles are not cut at the near plane here.
        if (!camera.orthographic && s.z < Camera::NEAR_DISTANCE) return;
        _screen[i] = {{s.x, s.y},
                      {v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a},
                      v.uv};
    }
    painter.DrawGeometry(sprite, _screen.data(), int(_screen.size()),
                         indices.empty() ? nullptr : indices.data(), int(indices.size()), blend);
}

} // namespace engine
