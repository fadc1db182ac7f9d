#pragma once
// The battle camera's controller. Fighters shake it when they take a hit or launch a heavy move.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace vaeloria {

class CameraControl : public engine::Component {
public:
    float maxShakeAmount = 0.7f; // world units at full strength
    float shakeDuration = 0;     // seconds left
    float shakeAmount = 0;       // current strength

    std::string TypeName() const override { return "CameraControl"; }
    // 0.3 s at full strength.
    void ShakeNormal() { StartShake(0.3f, maxShakeAmount); }
    // 0.15 s at half strength.
    void ShakeShort() { StartShake(0.15f, maxShakeAmount * 0.5f); }
    int shakeCount = 0; // shakes started, for the HUD's debug read-out

    // Jitters the local position around where it stood when the shake began (seeded random source).
    void LateUpdate() override;

private:
    void StartShake(float duration, float amount);
    engine::Vector3 _rest;
    bool _shaking = false;
};

} // namespace vaeloria
