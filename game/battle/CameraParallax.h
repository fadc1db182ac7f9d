#pragma once
// Depth for orthographic stages: a background group that follows the camera by `factorX` (and `factorY`) of
// its movement away from the stage's camera start point. 0 stays with the world (the ground), 1 stays with
// the camera (the sky at infinity); layers in between slide past at their own rate. Perspective stages get
// this from depth and need none.
// It moves its own object after the camera has moved (end of frame), so put it on a group node and keep the
// drifting movers (StageObjectMove, ParallaxSpr, ParallaxChar) on its children.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CameraParallax : public engine::Component {
public:
    // The fields templates may set (CameraParallax.cpp).
    static void DeclareFields(engine::FieldBuilder<CameraParallax>& fields);
    float factorX = 0.5f;
    float factorY = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Places the layer for the main camera's current position.
    void Apply();

private:
    engine::Vector3 _basePosition; // local position as authored
    engine::Vector3 _reference;    // camera position at which the layer sits as authored
    bool _hasReference = false;
};

} // namespace vaeloria
