#pragma once
// Screen shake on the camera object inside the camera rig. It jitters the camera's local position around the
// point it had when enabled, so it never fights the rig's framing movement. A new shake replaces the running
// one. Strength is in world units; it falls by 2 per second while the shake lasts and never below zero.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CameraShake : public engine::Component {
public:
    // The fields templates may set (CameraShake.cpp).
    static void DeclareFields(engine::FieldBuilder<CameraShake>& fields);
    static constexpr float SHAKE_DURATION = 0.3f;        // seconds, Shake()
    static constexpr float SHORT_SHAKE_DURATION = 0.15f; // seconds, ShakeShort()
    static constexpr float DECAY_PER_SECOND = 2.0f;

    engine::Transform* camTransform = nullptr; // own transform, taken at Awake
    float shakeDuration = 0;                   // seconds left
    float shakeAmount = 0;                     // current strength
    float maxShakeAmount = 0.7f;
    engine::Vector3 originalPos; // local position taken whenever the component is enabled

    void Shake();      // 0.3 s at maxShakeAmount
    void ShakeShort(); // 0.15 s at half of maxShakeAmount

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace vaeloria
