#pragma once
// Textured triangles in the object's local space (world units, y up), for rigs, beams and trails. The
// object's transform and the camera map them to the screen each frame; `vertices[i].uv` spans the sprite
// 0..1.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GeometryRenderer : public Renderer {
public:
    std::string sprite;           // empty: untextured, vertex colours only
    std::vector<Vertex> vertices; // local positions in world units
    std::vector<int> indices;     // empty: a plain triangle list
    Color color = Color::White(); // multiplies every vertex colour

    void Draw(Painter& painter, const Camera& camera) override;

private:
    std::vector<Vertex> _screen; // reused every frame
};

} // namespace engine
