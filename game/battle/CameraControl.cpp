#include "game/battle/CameraControl.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace vaeloria {

void CameraControl::StartShake(float duration, float amount) {
    if (!_shaking) _rest = transform().localPosition;
    _shaking = true;
    shakeDuration = duration;
    shakeAmount = amount;
    ++shakeCount;
}

void CameraControl::LateUpdate() {
    if (!_shaking) return;
    if (shakeDuration > 0) {
        engine::Vector3 j = engine::Random::insideUnitSphere() * shakeAmount;
        transform().localPosition = _rest + engine::Vector3(j.x, j.y, 0);
        shakeDuration -= engine::Time::deltaTime;
        return;
    }
    transform().localPosition = _rest;
    _shaking = false;
    shakeDuration = 0;
}

} // namespace vaeloria
