/*
 * Makes the fighter-side components known to the template registry, after the audio and effect
 * sets that the same templates draw on.
 */
#include "game/fighter/FighterComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldCodec.h"
#include "game/audio/AudioComponents.h"
#include "game/fighter/CheckAtkCollider.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/HitboxArea.h"
#include "game/fighter/MapInfo.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"
#include "game/fx/EffectComponents.h"

namespace vaeloria {

void RegisterFighterComponents() {
    using engine::ComponentRegistry;
    RegisterAudioComponents();  // the fighter templates carry an AudioHandle
    RegisterEffectComponents(); // ... and after-images and the outline
    // Ties the spelled camera names to their values; a value added to CAMARE_TYPE needs its own
    // pair here to have a name.
    engine::EnumNames<CAMARE_TYPE>::Set(
        {{"PERSPECTIVE", CAMARE_TYPE::PERSPECTIVE}, {"ORTHOGRAPHIC", CAMARE_TYPE::ORTHOGRAPHIC}});
    // No mind is registered here, so FighterControl::AddBrain depends on another registration for
    // its lookup by name.
    ComponentRegistry::Register<PlayerControl>();
    ComponentRegistry::Register<NpcControl>();
    ComponentRegistry::Register<FighterMoveController2D>();
    ComponentRegistry::Register<CheckAtkCollider>();
    ComponentRegistry::Register<HitboxArea>();
    ComponentRegistry::Register<FighterEffectSpam>();
    ComponentRegistry::Register<MapInfo>(); // carried by stage templates, read by the fighters' movement
}

} // namespace vaeloria
