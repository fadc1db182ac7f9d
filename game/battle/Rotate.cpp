/*
 * Fakes a turn in depth by advancing angle.y each frame and scaling the face taken at Start by its
 * cosine.
 */
#include "game/battle/Rotate.h"

#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace vaeloria {

void Rotate::Start() {
    const engine::Transform& t = transform();
    angle = {0, 0, t.localRotation};
    _faceScale = {t.localScale.x, t.localScale.y};
}

void Rotate::Update() {
    angle.y = std::fmod(angle.y + engine::Time::deltaTime * DEGREES_PER_SECOND, 360.0f);
    engine::Transform& t = transform();
    t.localRotation = angle.z;
    // At 60 degrees the width is half, at 90 it is zero, and from there to 270 it is negative,
    // which mirrors the object.
    t.localScale.x = _faceScale.x * std::cos(angle.y * engine::DEG2RAD);
    t.localScale.y = _faceScale.y * std::cos(angle.x * engine::DEG2RAD);
}

void Rotate::DeclareFields(engine::FieldBuilder<Rotate>& fields) {
    fields.Field("angle", &Rotate::angle);
}

} // namespace vaeloria
