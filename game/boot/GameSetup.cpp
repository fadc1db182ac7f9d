#include "game/boot/GameSetup.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/pool/PoolManager.h"
#include "game/ai/AiComponents.h"
#include "game/battle/BattleStageRegistration.h"
#include "game/battle/InGameBattleContext.h"
#include "game/fighter/ControlBindings.h"
#include "game/fighter/FighterComponents.h"
#include "game/fighter/GameLayers.h"
#include "game/skills/SkillComponents.h"
#include "game/ui/UIComponents.h"

namespace vaeloria {

void SetUpGame(engine::Engine& engine) {
    // The fighters reach their battle through this, from their first frame on.
    BattleContext::Install(&InGameBattleContext::Instance());
    RegisterGameLayers();
    RegisterStageSortingLayers();
    RegisterFighterComponents(); // fighters, their sounds and effects
    RegisterSkillComponents();
    RegisterAiComponents();
    RegisterBattleStageComponents();
    RegisterUIComponents(); // views, dialogs and screens
    RegisterControlBindings(engine.Service<engine::InputSystem>());
    // Pools build their instances from templates.
    engine.Service<engine::PoolManager>().SetTemplateFactory(
        [](const std::string& path) { return engine::Templates::Instantiate(path); });
}

} // namespace vaeloria
