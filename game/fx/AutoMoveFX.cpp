/*
 * Shifts the transform a little on each unpaused frame, in proportion to the frame's length.
 */
#include "game/fx/AutoMoveFX.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Time.h"

namespace vaeloria {

void AutoMoveFX::_Update() {
    if (!m_trans) m_trans = &transform();
    // The direction is not normalised: (2, 0, 0) at speed 3 covers 6 units a second.
    m_trans->Translate(moveDirection * (speed * engine::Time::deltaTime));
}

void AutoMoveFX::DeclareFields(engine::FieldBuilder<AutoMoveFX>& fields) {
    fields.Field("moveDirection", &AutoMoveFX::moveDirection)
        .Field("speed", &AutoMoveFX::speed)
        .Field("canBePause", &BaseObject::canBePause);
}

} // namespace vaeloria
