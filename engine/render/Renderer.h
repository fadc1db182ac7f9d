#pragma once
// Base of world renderers (sprites, geometry): the sorting fields and the draw call the render system makes.
// Draw order: sorting layer index (SortingLayers), then sortingOrder, then creation order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Painter.h"

namespace engine {

class Camera;

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    BlendMode blend = BlendMode::ALPHA;

    Renderer();
    ~Renderer() override;

    // Draws through `camera` into `painter`. Called by the render system for enabled renderers only.
    virtual void Draw(Painter& painter, const Camera& camera) = 0;

    uint64_t creationIndex() const { return _creationIndex; }
    // Every live renderer, in creation order.
    static const std::vector<Renderer*>& All();

private:
    uint64_t _creationIndex;
};

} // namespace engine
