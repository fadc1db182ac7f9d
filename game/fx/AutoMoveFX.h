#pragma once
// Flies an effect in a straight line: world position moves by moveDirection x speed every second of game
// time. Stops with the battle's pause.
#include "engine/core/Engine.h"
#include "game/fx/BaseObject.h"

namespace vaeloria {

class AutoMoveFX : public BaseObject {
public:
    engine::Vector3 moveDirection{1, 0, 0};
    float speed = 0; // world units per second along moveDirection
    engine::Transform* m_trans = nullptr;

    void Awake() override { m_trans = &transform(); }
    void _Update() override;
};

} // namespace vaeloria
