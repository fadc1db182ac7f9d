#pragma once
// Draws the world and the overlays in FramePhase::RENDER, when a painter is attached. Without one (headless)
// the hook returns at once.
// Each frame: the main camera takes the painter's screen size, fills the screen with its background, every
// enabled renderer of an active object draws in (sorting layer, sortingOrder, creation order), then the
// overlay passes run by ascending order (ties in registration order). The UI canvas registers order 100.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"

namespace engine {

class Camera;
class Renderer;

class RenderSystem : public EngineService {
public:
    static constexpr int UI_PASS_ORDER = 100;

    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // Not owned; null detaches. The painter must outlive its attachment.
    void SetPainter(Painter* painter) { _painter = painter; }
    Painter* painter() const { return _painter; }

    // Adds an overlay pass; returns an id for RemovePass. Passes may be added or removed inside a pass
    // (effective from the next frame).
    int AddPass(int order, std::function<void(Painter&)> pass);
    void RemovePass(int id);

    // Draws one frame now into the attached painter (what the RENDER hook calls).
    void RenderFrame();
    // Renderers drawn by the last frame, in draw order (for tests and the developer overlay).
    const std::vector<Renderer*>& LastDrawOrder() const { return _drawOrder; }

private:
    struct Pass {
        int id;
        int order;
        std::function<void(Painter&)> fn;
    };
    struct SortKey {
        int layer;
        int order;
        uint64_t creation;
        Renderer* renderer;
    };

    Engine& _engine;
    int _hook = 0;
    Painter* _painter = nullptr;
    std::vector<Pass> _passes;      // kept sorted by (order, id)
    std::vector<Pass> _pendingAdds; // passes added while the passes run
    std::vector<int> _pendingRemoves;
    bool _runningPasses = false;
    std::vector<SortKey> _sorted;
    // Rows each sorted renderer may leave out: a range of _hiddenRows per renderer, shared while unchanged.
    struct Hidden {
        int start = 0, count = 0;
    };
    void FindHiddenRows(Painter& painter, const Camera& camera);
    std::vector<Hidden> _hiddenFor;
    std::vector<RowSpan> _hiddenRows, _solid;
    Hidden _hiddenAll;
    std::vector<Renderer*> _drawOrder;
    int _nextPassId = 1;
};

} // namespace engine
