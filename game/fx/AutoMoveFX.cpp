#include "game/fx/AutoMoveFX.h"

#include "engine/core/Time.h"

namespace vaeloria {

void AutoMoveFX::_Update() {
    if (!m_trans) m_trans = &transform();
    m_trans->Translate(moveDirection * (speed * engine::Time::deltaTime));
}

} // namespace vaeloria
