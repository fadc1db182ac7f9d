/*
 * Jitters the camera's local transform for a short time, then puts it back. Shake and ShakeShort
 * only load the timer and strength; Update does the moving and the decay, one step per frame.
 */
#include "game/battle/CameraShake.h"

#include <algorithm>

#include "engine/assets/FieldSet.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace vaeloria {

void CameraShake::Awake() {
    camTransform = &transform();
}

void CameraShake::OnEnable() {
    if (!camTransform) camTransform = &transform();
    originalPos = camTransform->localPosition;
}

void CameraShake::Shake() {
    shakeDuration = SHAKE_DURATION;
    shakeAmount = maxShakeAmount;
}

void CameraShake::ShakeShort() {
    shakeDuration = SHORT_SHAKE_DURATION;
    shakeAmount = maxShakeAmount * 0.5f;
}

void CameraShake::Update() {
    if (!camTransform) return;
    // Within the engine's time tolerance: 0.15 s is 9 frames, not 10 because of float rounding.
    if (shakeDuration <= float(engine::Time::EPSILON)) {
        shakeDuration = 0;
        camTransform->localPosition = originalPos;
        // The rest rotation is a fixed 0, not a remembered value, and it is written on each idle
        // frame along with the position.
        camTransform->localRotation = 0;
        return;
    }
    // Offsets start from originalPos, not from the current position, so the camera cannot wander
    // off. At strength 9 a full shake fades only to about 8.4 over its 0.3 s.
    camTransform->localPosition = originalPos + engine::Random::insideUnitSphere() * shakeAmount;
    camTransform->localRotation = engine::Random::value() * shakeAmount;
    shakeDuration -= engine::Time::deltaTime;
    // A negative strength would shake harder again as it kept falling.
    shakeAmount = std::max(0.0f, shakeAmount - DECAY_PER_SECOND * engine::Time::deltaTime);
}

void CameraShake::DeclareFields(engine::FieldBuilder<CameraShake>& fields) {
    fields.Field("maxShakeAmount", &CameraShake::maxShakeAmount);
}

} // namespace vaeloria
