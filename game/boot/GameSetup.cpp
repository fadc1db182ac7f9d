#include "game/boot/GameSetup.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/pool/PoolManager.h"
#include "game/battle/InGameBattleContext.h"
#include "game/boot/BattleStageRegistration.h"
#include "game/boot/FighterComponents.h"
#include "game/boot/SkillComponents.h"
#include "game/fighter/ControlBindings.h"
#include "game/fighter/GameLayers.h"

namespace vaeloria {

void SetUpGame(engine::Engine& engine) {
    // The fighters reach their battle through this, from their first frame on.
    BattleContext::Install(&InGameBattleContext::Instance());
    RegisterGameLayers();
    RegisterStageSortingLayers();
    RegisterFighterComponents(); // fighters and their effects
    RegisterSkillComponents();
    RegisterBattleStageComponents();
    RegisterControlBindings(engine.Service<engine::InputSystem>());
    // Pools build their instances from templates.
    engine.Service<engine::PoolManager>().SetTemplateFactory(
        [](const std::string& path) { return engine::Templates::Instantiate(path); });
}

} // namespace vaeloria
