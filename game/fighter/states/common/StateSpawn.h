#pragma once
// What the ki and strong-attack states share: spawning a template from the fighter's effect pool at a
// body-local offset, pointed along a direction, and the cinematic cut-in of a charged skill.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace vaeloria {

class BaseSkill;
class FighterControl;

namespace StateSpawn {

// An instance of `prefab` from the fighter's effect spawner, placed at CalculatorSpawnPosition(offset) with
// its right axis along `direction`. Null (the spawner logged it once) when the template is missing or
// unnamed.
engine::Transform* SpawnAt(FighterControl& fighter, const std::string& prefab, engine::Vector3 offset,
                           engine::Vector3 direction);

// The skill on a spawned instance (its own object or a child), null when it has none.
BaseSkill* SkillOf(engine::Transform* spawned);

// Cut-in start: everything but `fighter` freezes, the opponent's sprites drop under the skill backdrop and
// the camera closes in on the fighter. Cut-in end undoes all three.
void CutInStart(FighterControl& fighter);
void CutInEnd(FighterControl& fighter);

} // namespace StateSpawn
} // namespace vaeloria
