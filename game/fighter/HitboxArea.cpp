/*
 * Links a body collider to its fighter, keeping a parent already set.
 */
#include "game/fighter/HitboxArea.h"

#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void HitboxArea::Awake() {
    if (!parent) parent = gameObject().GetComponentInParent<BaseCharacter>();
}

} // namespace vaeloria
