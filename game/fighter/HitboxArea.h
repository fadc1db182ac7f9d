#pragma once
// On each fighter's body collider: tells a skill that finds the collider which fighter it belongs to.
#include "engine/core/Engine.h"

namespace vaeloria {

class BaseCharacter;

class HitboxArea : public engine::Component {
public:
    engine::Ref<BaseCharacter> parent; // the owning fighter, found among the parents when created

    void Awake() override;
};

} // namespace vaeloria
