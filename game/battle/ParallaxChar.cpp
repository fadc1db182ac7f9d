/*
 * Slides an object left and wraps it, using the height and depth saved in Start for the jump back.
 */
#include "game/battle/ParallaxChar.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace vaeloria {

void ParallaxChar::Start() {
    posY = transform().localPosition.y;
    posZ = transform().localPosition.z;
}

void ParallaxChar::Update() {
    engine::Vector3& p = transform().localPosition;
    // With both defaults it covers 2000 units at 300 per second, about 6.7 seconds a pass.
    if (p.x > -float(statPos))
        p.x -= engine::Time::deltaTime * float(speed) * 0.3f;
    else
        p = {float(statPos), posY, posZ};
}

void ParallaxChar::DeclareFields(engine::FieldBuilder<ParallaxChar>& fields) {
    fields.Field("speed", &ParallaxChar::speed).Field("statPos", &ParallaxChar::statPos);
}

} // namespace vaeloria
