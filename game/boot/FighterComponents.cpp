/*
 * Registers the components that fighter templates are built from. The two fighter controls go
 * through one shared helper, because the fields they expose belong to their common base class; the
 * other components are registered directly, and the effect components follow through a call to
 * their own function.
 */
#include "game/boot/FighterComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ai/AutoPilot.h"
#include "game/ai/BOTControl.h"
#include "game/audio/AudioHandle.h"
#include "game/boot/EffectComponents.h"
#include "game/fighter/CheckAtkCollider.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/HitboxArea.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

namespace {
// T must derive from BaseCharacter: the casts turn pointers to base members into pointers to
// members of T. A field added here becomes available to both PlayerControl and NpcControl.
template <class T> void RegisterFighter(const char* name) {
    engine::ComponentRegistry::Register<T>(name)
        .Field("opMask", static_cast<uint32_t T::*>(&BaseCharacter::opMask))
        .Field("bodyTrans", static_cast<engine::Ref<engine::Transform> T::*>(&BaseCharacter::bodyTrans))
        .Field("shadowTrans", static_cast<engine::Ref<engine::Transform> T::*>(&BaseCharacter::shadowTrans));
}
} // namespace

void RegisterFighterComponents() {
    RegisterFighter<PlayerControl>("PlayerControl");
    RegisterFighter<NpcControl>("NpcControl");
    engine::ComponentRegistry::Register<FighterMoveController2D>("FighterMoveController2D")
        .Field("EnemyMask", &FighterMoveController2D::EnemyMask)
        .Field("colliderSize", &FighterMoveController2D::colliderSize);
    engine::ComponentRegistry::Register<CheckAtkCollider>("CheckAtkCollider")
        .Field("opMask", &CheckAtkCollider::opMask);
    // This and the next three bind no fields here, only a name for templates to use.
    engine::ComponentRegistry::Register<HitboxArea>("HitboxArea");
    engine::ComponentRegistry::Register<BOTControl>("BOTControl");
    engine::ComponentRegistry::Register<AutoPilot>("AutoPilot");
    engine::ComponentRegistry::Register<AudioHandle>("AudioHandle");
    RegisterEffectComponents(); // the fighter templates carry the effect spawner, after-images and outline
}

} // namespace vaeloria
