/*
 * Fills the engine's shared tables that stage loading depends on: component types, the names of
 * Direction values and the sorting layers. Both functions only register and create no objects.
 */
#include "game/battle/BattleStageRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldCodec.h"
#include "engine/render/SortingLayers.h"
#include "game/battle/CameraParallax.h"
#include "game/battle/CameraShake.h"
#include "game/battle/OrthographicCameraControl.h"
#include "game/battle/Parallax.h"
#include "game/battle/ParallaxChar.h"
#include "game/battle/ParallaxSpr.h"
#include "game/battle/PerspectiveCameraControl.h"
#include "game/battle/Rotate.h"
#include "game/battle/StageObjectMove.h"
#include "game/fighter/FighterComponents.h"

namespace vaeloria {

void RegisterBattleStageComponents() {
    using engine::ComponentRegistry;
    RegisterFighterComponents(); // stage templates carry the MapInfo the fighters move within
    // Pairs each text name with its Direction value. The strings are data, separate from the C++
    // identifiers, so changing one here changes which text is recognised in templates that spell a
    // direction by name.
    engine::EnumNames<Direction>::Set({{"NONE", Direction::NONE},
                                       {"LEFT", Direction::LEFT},
                                       {"RIGHT", Direction::RIGHT},
                                       {"UP", Direction::UP},
                                       {"DOWN", Direction::DOWN},
                                       {"LEFT_UP", Direction::LEFT_UP},
                                       {"LEFT_DOWN", Direction::LEFT_DOWN},
                                       {"RIGHT_UP", Direction::RIGHT_UP},
                                       {"RIGHT_DOWN", Direction::RIGHT_DOWN}});

    ComponentRegistry::Register<CameraShake>();
    ComponentRegistry::Register<OrthographicCameraControl>();
    ComponentRegistry::Register<PerspectiveCameraControl>();

    // A new decoration component needs its own line here before a template can name it.
    ComponentRegistry::Register<Parallax>();
    ComponentRegistry::Register<ParallaxSpr>();
    ComponentRegistry::Register<ParallaxChar>();
    ComponentRegistry::Register<StageObjectMove>();
    ComponentRegistry::Register<Rotate>();
    ComponentRegistry::Register<CameraParallax>();
}

void RegisterStageSortingLayers() {
    // The list order is the drawing order, back to front, so a new layer belongs at its depth and
    // not simply at the end: one placed after "Foreground" would cover everything before it.
    for (const char* name : {"Background", "Stage", "CHARACTER", "Effect", "Foreground"})
        engine::SortingLayers::Add(name);
}

} // namespace vaeloria
