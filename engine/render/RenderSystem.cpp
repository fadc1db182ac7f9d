#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine) : _engine(engine) {
    _hook = engine.AddPhaseHook(FramePhase::RENDER, [this] {
        if (_painter) RenderFrame();
    });
    _sorted.reserve(256);
    _drawOrder.reserve(256);
}

RenderSystem::~RenderSystem() {
    _engine.RemovePhaseHook(_hook);
}

int RenderSystem::AddPass(int order, std::function<void(Painter&)> pass) {
    int id = _nextPassId++;
    Pass p{id, order, std::move(pass)};
    if (_runningPasses) {
        _pendingAdds.push_back(std::move(p));
        return id;
    }
    auto at = std::upper_bound(_passes.begin(), _passes.end(), p,
                               [](const Pass& a, const Pass& b) { return a.order < b.order; });
    _passes.insert(at, std::move(p));
    return id;
}

void RenderSystem::RemovePass(int id) {
    if (_runningPasses) {
        _pendingAdds.erase(std::remove_if(_pendingAdds.begin(), _pendingAdds.end(),
                                          [id](const Pass& p) { return p.id == id; }),
                           _pendingAdds.end());
        _pendingRemoves.push_back(id);
        return;
    }
    _passes.erase(std::remove_if(_passes.begin(), _passes.end(), [id](const Pass& p) { return p.id == id; }),
                  _passes.end());
}

void RenderSystem::FindHiddenRows(Painter& painter, const Camera& camera) {
    // From the front back: each renderer may skip the rows that the solid draws in front of it cover.
    // Renderers of a fading group hide nothing (they are laid over faded).
    _hiddenFor.assign(_sorted.size(), Hidden{});
    _hiddenRows.clear();
    Hidden covered;
    for (size_t i = _sorted.size(); i-- > 0;) {
        Renderer* r = _sorted[i].renderer;
        _hiddenFor[i] = covered;
        const RenderGroup* g = r->group.get();
        if (g && g->alpha < 1) continue;
        _solid.clear();
        r->SolidRows(painter, camera, _solid);
        if (_solid.empty()) continue;
        // A new snapshot: what was covered, and these rows.
        const size_t start = _hiddenRows.size();
        for (int j = 0; j < covered.count; ++j)
            _hiddenRows.push_back(_hiddenRows[size_t(covered.start + j)]);
        _hiddenRows.insert(_hiddenRows.end(), _solid.begin(), _solid.end());
        covered = {int(start), int(_hiddenRows.size() - start)};
    }
    _hiddenAll = covered;
}

void RenderSystem::RenderFrame() {
    if (!_painter) return;
    Painter& painter = *_painter;
    _drawOrder.clear();
    if (Camera* camera = Camera::main()) {
        Vector2 screen = painter.ScreenSize();
        camera->SetPixelSize(screen);
        _sorted.clear();
        static const std::vector<Renderer*> none;
        for (Renderer* r : camera->placed ? Renderer::All() : none)
            if (r->isActiveAndEnabled() && !r->IsDestroyRequested())
                _sorted.push_back(
                    {SortingLayers::SortIndex(r->sortingLayerName), r->sortingOrder, r->creationIndex(), r});
        std::sort(_sorted.begin(), _sorted.end(), [](const SortKey& a, const SortKey& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.creation < b.creation;
        });
        FindHiddenRows(painter, *camera);
        if (camera->clearWithBackground) {
            // Behind everything: only where no solid stage layer will paint.
            painter.SetHiddenRows(_hiddenRows.data() + _hiddenAll.start, _hiddenAll.count);
            painter.DrawRect({0, 0, screen.x, screen.y}, camera->backgroundColor);
        }
        // A run of renderers of one fading group draws into a layer, faded as a whole when the run ends.
        const RenderGroup* open = nullptr;
        Hidden named{-1, -1}; // the rows last named to the painter: they change a few times a frame at most
        for (size_t i = 0; i < _sorted.size(); ++i) {
            const SortKey& k = _sorted[i];
            const RenderGroup* g = k.renderer->group.get();
            if (g && g->alpha <= 0) continue;
            if (g && g->alpha >= 1) g = nullptr;
            if (g != open) {
                if (open) painter.EndLayer(open->alpha);
                if (g) painter.BeginLayer();
                open = g;
            }
            _drawOrder.push_back(k.renderer);
            const Hidden& h = _hiddenFor[i];
            if (h.start != named.start || h.count != named.count) {
                painter.SetHiddenRows(_hiddenRows.data() + h.start, h.count);
                named = h;
            }
            k.renderer->Draw(painter, *camera);
        }
        if (open) painter.EndLayer(open->alpha);
        painter.SetHiddenRows(nullptr, 0);
    }
    // The list is not changed while walked: adds and removes made by a pass apply after the walk.
    _runningPasses = true;
    for (Pass& p : _passes)
        if (p.fn) p.fn(painter);
    _runningPasses = false;
    for (int id : _pendingRemoves)
        RemovePass(id);
    _pendingRemoves.clear();
    for (Pass& p : _pendingAdds) {
        auto at = std::upper_bound(_passes.begin(), _passes.end(), p,
                                   [](const Pass& a, const Pass& b) { return a.order < b.order; });
        _passes.insert(at, std::move(p));
    }
    _pendingAdds.clear();
}

} // namespace engine
