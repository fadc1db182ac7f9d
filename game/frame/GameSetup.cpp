/*
 * Connects the game to the engine in one pass: layers, component types, control bindings and the
 * way pools build their instances. The registrations come first and take no engine; the last two
 * steps configure services of the engine passed in.
 */
#include "game/frame/GameSetup.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/pool/PoolManager.h"
#include "game/battle/BattleStageRegistration.h"
#include "game/fighter/ControlBindings.h"
#include "game/fighter/FighterComponents.h"
#include "game/fighter/GameLayers.h"
#include "game/skills/SkillComponents.h"
#include "game/ui/UIComponents.h"

namespace vaeloria {

void SetUpGame(engine::Engine& engine) {
    RegisterGameLayers();
    RegisterStageSortingLayers();
    RegisterFighterComponents(); // fighters and their effects
    RegisterSkillComponents();
    RegisterBattleStageComponents();
    RegisterUIComponents(); // views, dialogs and screens
    // The pool factory set after this captures nothing, so it can outlive this call.
    RegisterControlBindings(engine.Service<engine::InputSystem>());
    // Pools build their instances from templates.
    engine.Service<engine::PoolManager>().SetTemplateFactory(
        [](const std::string& path) { return engine::Templates::Instantiate(path); });
}

} // namespace vaeloria
