/*
 * Shifts background layers by a share of the camera's travel. Enabled layers register themselves
 * with one engine service, whose end-of-frame hook calls Apply on each. Apply recomputes the
 * position from the authored one instead of adding to the last, so rounding never builds up.
 */
#include "game/battle/CameraParallax.h"

#include <algorithm>
#include <vector>

#include "engine/assets/FieldSet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/fighter/MapInfo.h"

namespace vaeloria {

namespace {
// Runs every enabled layer once per frame after the late updates, where the battle camera moves.
class CameraParallaxSystem : public engine::EngineService {
public:
    explicit CameraParallaxSystem(engine::Engine& engine) : _engine(engine) {
        _layers.reserve(32);
        _hook = engine.AddPhaseHook(engine::FramePhase::END_OF_FRAME, [this] {
            for (size_t i = 0; i < _layers.size(); ++i)
                _layers[i]->Apply();
        });
    }
    // The hook's lambda captures this object, so it must be gone before the object is.
    ~CameraParallaxSystem() override { _engine.RemovePhaseHook(_hook); }
    void Add(CameraParallax* layer) {
        if (std::find(_layers.begin(), _layers.end(), layer) == _layers.end()) _layers.push_back(layer);
    }
    void Remove(CameraParallax* layer) { std::erase(_layers, layer); }

private:
    engine::Engine& _engine;
    int _hook = 0;
    std::vector<CameraParallax*> _layers; // enabled layers only: OnDisable comes before destruction
};
} // namespace

void CameraParallax::Awake() {
    // Has to be read before the first Apply, which overwrites localPosition.
    _basePosition = transform().localPosition;
}

void CameraParallax::OnEnable() {
    engine::Engine::Current().Service<CameraParallaxSystem>().Add(this);
}

void CameraParallax::OnDisable() {
    // The engine may already be gone when a layer is disabled during shutdown.
    if (!engine::Engine::HasCurrent()) return;
    if (auto* system = engine::Engine::Current().TryService<CameraParallaxSystem>()) system->Remove(this);
}

void CameraParallax::Apply() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 cam = camera->transform().position();
    // Fixed at the first Apply that finds a camera and kept from then on, even through disabling
    // and enabling.
    if (!_hasReference) {
        // The stage's camera start point when there is a stage above us, else wherever the camera is now.
        const MapInfo* map = gameObject().GetComponentInParent<MapInfo>();
        _reference = map ? map->cameraStartPoint : cam;
        _hasReference = true;
    }
    // With factorX 0.5, a reference x of 100 and the camera at 300, the layer moves 100.
    engine::Vector3 delta{(cam.x - _reference.x) * factorX, (cam.y - _reference.y) * factorY, 0};
    // The shift is measured in world space, while localPosition is in the parent's space.
    if (engine::Transform* parent = transform().parent()) delta = parent->InverseTransformVector(delta);
    transform().localPosition = _basePosition + delta;
}

void CameraParallax::DeclareFields(engine::FieldBuilder<CameraParallax>& fields) {
    fields.Field("factorX", &CameraParallax::factorX).Field("factorY", &CameraParallax::factorY);
}

} // namespace vaeloria
