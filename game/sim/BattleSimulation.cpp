/*
 * Plays a whole battle by stepping an engine of its own. The constructor sets up the game and
 * leaves a hook that enters the chosen battle once the boot is done, which happens during the
 * Steps. Each Step advances the engine, then looks for a failure, a knock-out or a stalemate;
 * after that, further Steps do nothing. The boot hook, the live InGameManager and ReplayDeck are
 * reached through statics, so simulations must follow one another, not overlap.
 */
#include "game/sim/BattleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/setup/EngineComponents.h"
#include "game/battle/InGameManager.h"
#include "game/boot/BootGameManager.h"
#include "game/boot/GameScenes.h"
#include "game/boot/GameSetup.h"
#include "game/data/Replay.h"
#include "game/fighter/BaseCharacter.h"
#include "game/frame/SceneIndex.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

bool EnterBattle(const BattleChoice& choice) {
    GameManager* gm = GameManager::I();
    gm->player_id = choice.p1;
    gm->npc_id = choice.p2;
    gm->map_id = choice.stage;
    gm->gameMode = choice.mode;
    gm->gameDiff = choice.diff;
    // Cleared first so that a battle without autopilot does not inherit an earlier pilot level.
    gm->demoPilotLevel = 0;
    if (!gm->OnPlay()) return false;
    // OnPlay works the level out from the mode; explicit levels replace it before the battle scene reads
    // them.
    if (choice.npcLevel > 0) gm->enemyAILv = choice.npcLevel;
    // Comes after the override above, so a pilot level of 0 follows the opponent's level as it
    // finally stands.
    if (choice.autopilot)
        gm->demoPilotLevel = choice.pilotLevel > 0 ? choice.pilotLevel : gm->GetEnemyAILevel();
    return true;
}

BattleSimulation::BattleSimulation(const BattleChoice& choice, uint64_t seed)
    : _engine(std::make_unique<engine::Engine>(engine::Engine::Options{seed, true})) {
    engine::RegisterEngineComponents();
    SetUpGame(*_engine);
    RegisterGameScenes(_engine->Scenes());
    // Captures the choice by value, since the hook runs after the constructor has returned and its
    // argument may be gone.
    BootGameManager::afterBoot = [choice] {
        if (!EnterBattle(choice)) engine::Engine::Current().Quit(BootGameManager::EXIT_BAD_DATA);
    };
    _engine->Scenes().LoadScene(SceneIndex::BootScene);
}

BattleSimulation::~BattleSimulation() {
    BootGameManager::afterBoot = nullptr; // a simulation that never finished its boot leaves no hook behind
}

bool BattleSimulation::fightStarted() const {
    InGameManager* m = InGameManager::Live();
    return m && m->fightersReleased();
}

bool BattleIsDecided() {
    InGameManager* m = InGameManager::Live();
    if (!m) return false;
    BaseCharacter* p1 = m->playerP1.Get();
    BaseCharacter* p2 = m->npcP2.Get();
    // A fighter that does not exist yet counts as standing, not as down.
    return (p1 && p1->IsDead()) || (p2 && p2->IsDead());
}

bool BattleSimulation::knockedOut() const {
    return BattleIsDecided();
}

bool BattleSimulation::failed() const {
    return _engine->quitRequested();
}

bool BattleSimulation::Step() {
    if (_over) return false;
    _engine->Step();
    // Boot and intro frames are left out, so they do not use up the stalemate limit.
    if (fightStarted()) ++_fightFrames;
    _over = failed() || knockedOut() || stalemate();
    // A stalemate closes the tape too; a failed run has no result to give it.
    if (_over && !failed()) ReplayDeck::BattleDecided(Result().ToJson()); // the tape ends with the fight
    return !_over;
}

void BattleSimulation::Run(int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames && Step(); ++i) {
    }
}

BattleResult BattleSimulation::Result() const {
    return BattleResult::Read();
}

} // namespace vaeloria
