/*
 * Puts a versus battle on its feet inside a given engine, without any menu. The constructor
 * registers components and game services, loads the tables, hands the chosen ids to a GameManager
 * and loads the battle scene. ReachFight then steps the engine until both fighters are idle, and
 * AttachWindow connects drawing to a window. The asset root and the template cache are shared
 * beyond this object, so the destructor puts the root back and empties the cache.
 */
#include "game/sim/StagedBattle.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/setup/EngineComponents.h"
#include "engine/widgets/UISystem.h"
#include "game/battle/BattleScene.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/boot/GameSetup.h"
#include "game/data/ConfigDataManager.h"
#include "game/fighter/BaseCharacter.h"
#include "game/frame/SceneIndex.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

StagedBattle::StagedBattle(engine::Engine& engine, Options options) : _engine(engine) {
    if (!options.assetRoot.empty()) {
        _previousRoot = engine::AssetStore::Root();
        _restoreRoot = true;
        engine::AssetStore::SetRoot(options.assetRoot);
    }
    // Comes after the root change, so that templates cached from the previous root are not reused.
    engine::Templates::ClearCache();
    engine::RegisterEngineComponents();
    SetUpGame(engine);
    // Leaving here keeps _ok false, which makes ReachFight return at once. The destructor still
    // restores the root, because _restoreRoot was set earlier.
    if (!ConfigDataManager::LoadAllNow()) return;
    auto* managers = engine::GameObject::Create("Managers");
    engine::GameObject::DontDestroyOnLoad(managers);
    auto* gm = managers->AddComponent<GameManager>();
    gm->player_id = options.player;
    gm->npc_id = options.npc;
    gm->map_id = options.map;
    gm->gameMode = GameMode::VERSUS;
    engine.Scenes().RegisterScene(SceneIndex::Battle, SceneIndex::BATTLE_SCENE_NAME, BuildBattleScene);
    engine.Scenes().LoadScene(SceneIndex::Battle);
    engine.Step();
    _ok = true;
}

// The cache is emptied last, so templates read under the temporary root do not carry over to the
// restored one.
StagedBattle::~StagedBattle() {
    if (_restoreRoot) engine::AssetStore::SetRoot(_previousRoot);
    engine::Templates::ClearCache();
}

BaseCharacter* StagedBattle::player() const {
    return InGameManager::I()->playerP1.Get();
}
BaseCharacter* StagedBattle::npc() const {
    return InGameManager::I()->npcP2.Get();
}

// Readiness is tested before stepping, so a battle already waiting in idle returns true without
// advancing. The default limit is 1200 steps, 20 seconds at 60 steps per second.
bool StagedBattle::ReachFight(int maxFrames) {
    if (!_ok) return false;
    InGameManager* m = InGameManager::I();
    for (int i = 0; i < maxFrames && !_engine.quitRequested(); ++i) {
        if (m->setupDone() && InGameGUI::I()->pauseButtonShown && player() && npc() &&
            player()->currentStateID() == StateID::IDLE_STATE &&
            npc()->currentStateID() == StateID::IDLE_STATE)
            return true;
        _engine.Step();
    }
    return false;
}

void StagedBattle::AttachWindow(engine::SdlWindow& window) {
    auto& render = _engine.Service<engine::RenderSystem>();
    render.SetPainter(&window.painter());
    auto& ui = _engine.Service<engine::UISystem>();
    // The size is read once; a later resize of the window does not reach the UI through this code.
    const engine::Vector2 size = window.size();
    ui.SetScreenSize(int(size.x), int(size.y));
    render.AddPass(engine::RenderSystem::UI_PASS_ORDER, [&ui](engine::Painter& p) { ui.Draw(p); });
}

} // namespace vaeloria
