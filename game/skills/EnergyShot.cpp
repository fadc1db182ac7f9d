/*
 * Binds the template fields through EnergyShot's own builder type, though speed and lifetime are
 * stored in DragonPunch.
 */
#include "game/skills/EnergyShot.h"

#include "engine/assets/FieldSet.h"

namespace vaeloria {

void EnergyShot::DeclareFields(engine::FieldBuilder<EnergyShot>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("moveSpeed", &DragonPunch::moveSpeed)
        .Field("lifeTime", &DragonPunch::lifeTime);
}

} // namespace vaeloria
