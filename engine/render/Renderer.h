#pragma once
// Base of world renderers (sprites, geometry): the sorting fields and the draw call the render system makes.
// Draw order: sorting layer index (SortingLayers), then sortingOrder, then creation order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Painter.h"

namespace engine {

class Camera;

// Renderers sharing a group draw into one layer that is laid over the frame at the group's alpha (a fading
// fighter). At alpha 1 the group draws as usual; at 0 not at all.
struct RenderGroup {
    float alpha = 1.0f;
};

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    BlendMode blend = BlendMode::ALPHA;
    std::shared_ptr<RenderGroup> group; // null: drawn on its own

    Renderer();
    ~Renderer() override;

    // Draws through `camera` into `painter`. Called by the render system for enabled renderers only.
    virtual void Draw(Painter& painter, const Camera& camera) = 0;
    // The screen rows this renderer's draw will fill from edge to edge with solid pixels (see
    // Painter::SolidRows); most renderers cover no whole rows and add nothing.
    virtual void SolidRows(Painter& painter, const Camera& camera, std::vector<RowSpan>& out) {
        (void)painter, (void)camera, (void)out;
    }

    uint64_t creationIndex() const { return _creationIndex; }
    // Every live renderer, in creation order.
    static const std::vector<Renderer*>& All();

private:
    uint64_t _creationIndex;
};

} // namespace engine
