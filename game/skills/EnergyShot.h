#pragma once
// The strike of DragonPunch that ends on its last hit: after its four hits the end hit takes it away.
#include "game/skills/DragonPunch.h"

namespace vaeloria {

class EnergyShot : public DragonPunch {
public:
    static void DeclareFields(engine::FieldBuilder<EnergyShot>& fields);

protected:
    bool EndsOnLastHit() const override { return true; }
};

} // namespace vaeloria
