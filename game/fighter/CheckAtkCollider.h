#pragma once
// On each attack-box child of a fighter. The attack clip switches the child on for the active frames of a
// blow; while it is on, the box is tested against the opponent's body every frame (paused or not), and the
// first overlap lands the blow through parent->HitOpponent(contact point). One activation lands at most one
// blow: switching the box off and on again re-arms it.
#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {
class BoxCollider2D;
}

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class BaseCharacter;

class CheckAtkCollider : public engine::Component {
public:
    // The fields templates may set (CheckAtkCollider.cpp).
    static void DeclareFields(engine::FieldBuilder<CheckAtkCollider>& fields);
    engine::Ref<BaseCharacter> parent;              // the owning fighter, found among the parents
    engine::Ref<engine::BoxCollider2D> boxCollider; // the attack box; this object's collider when not set
    uint32_t opMask = 0; // layers of the opponent's body; 0 uses the owning fighter's opMask
    engine::Ref<engine::Transform> _trans;
    bool isChecked = false; // this activation has already hit

    void Awake() override;
    void OnEnable() override { isChecked = false; }
    void Update() override;
};

} // namespace vaeloria
