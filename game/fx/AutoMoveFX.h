#pragma once
// Flies an effect in a straight line: world position moves by moveDirection x speed every second of game
// time. Stops with the battle's pause.
#include "engine/core/Engine.h"
#include "game/fx/BaseObject.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class AutoMoveFX : public BaseObject {
public:
    // The fields templates may set (AutoMoveFX.cpp).
    static void DeclareFields(engine::FieldBuilder<AutoMoveFX>& fields);
    engine::Vector3 moveDirection{1, 0, 0};
    float speed = 0; // world units per second along moveDirection
    engine::Transform* m_trans = nullptr;

    void Awake() override { m_trans = &transform(); }
    void _Update() override;
};

} // namespace vaeloria
