/*
 * Moves a simple walker one step per frame: input sets its horizontal speed, gravity and jumps its
 * vertical speed, and the stage floor catches it.
 */
#include "game/fighter/CharacterController2D.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/fighter/MapInfo.h"

namespace vaeloria {

void CharacterController2D::Update() {
    if (m_Grounded && !m_Jump && engine::Input::GetButtonDown("Jump")) m_Jump = true;
    Step(engine::Time::deltaTime);
}

void CharacterController2D::Step(float dt) {
    // Ground contact is read from the last step's vertical speed, so it must be sampled before the
    // jump and gravity change it.
    m_Grounded = std::fabs(velocity.y) < 0.1f;
    velocity.x = engine::Input::GetAxis("Horizontal") * m_MaxSpeed;
    if (m_Jump && m_Grounded) velocity.y += m_JumpForce / (mass > 0 ? mass : 1);
    m_Jump = false;
    velocity.y -= gravity * dt;
    engine::Vector3 p = transform().position() + engine::Vector3(velocity.x * dt, velocity.y * dt, 0);
    if (MapInfo* map = MapInfo::Find(); map && p.y <= map->limitMoveBottom) {
        p.y = map->limitMoveBottom; // the ground stops the fall
        velocity.y = 0;
    }
    transform().SetPosition(p);
}

} // namespace vaeloria
