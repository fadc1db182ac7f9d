#include "game/battle/InGameManager.h"

#include "game/data/DataRules.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "game/battle/BattleLinks.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameGUI.h"
#include "game/data/AnimationIndex.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/StageValidator.h"
#include "game/fighter/BaseCharacter.h"
#include "game/frame/GameConfig.h"
#include "game/frame/SceneIndex.h"
#include "game/fx/GhostEffect.h"
#include "game/ui/GameManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

using engine::GameObject;
using engine::WaitFrames;
using engine::WaitSeconds;

void InGameManager::Start() {
    if (setUpOnStart) StartCoroutine(DoInitalize(), "DoInitalize");
}

void InGameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) BattleLinks::VibrateStop();
}

void InGameManager::Fatal(const std::string& what) {
    _failed = true;
    engine::Log::Error("[InGameManager] " + what + "; the battle cannot start");
    engine::Engine::Current().Quit(GameConfig::EXIT_BAD_DATA);
}

// Every template a fighter can spawn gets its first instance parked in the effect pool now: a first power-up
// or skill mid-fight then takes a built one instead of parsing and building it inside a frame.
void InGameManager::PrebuildFighterEffects(const BaseCharacter& fighter) {
    if (!fighter.fighterData) return;
    engine::Pool& pool =
        engine::Engine::Current().Service<engine::PoolManager>().GetOrCreate(GameConfig::EFFECT_POOL_NAME);
    // Sparks and ki blasts come in bursts (a four-hit combo, a volley); the rest one at a time. Both fighters
    // share templates (the charge aura, the sparks) and may use them at once, so each adds its own share.
    std::map<std::string, int> need;
    for (const auto& [path, field] : DefinitionTemplates(*fighter.fighterData)) {
        if (path.empty()) continue;
        const bool burst = field.rfind("/hitDataList/", 0) == 0 || field.rfind("/kiBlastData/", 0) == 0;
        need[path] = std::max(need[path], burst ? 4 : 1);
    }
    for (const auto& [path, n] : need)
        pool.Reserve(path, pool.CountSpawned(path) + pool.CountAvailable(path) + n);
    if (GhostEffect* ghosts = fighter.gameObject().GetComponentInChildren<GhostEffect>(true))
        ghosts->Prewarm();
}

engine::Routine InGameManager::DoInitalize() {
    // Frame 0: developer panel, effect pool.
    if (GameObject* dev = DevMode.Get()) dev->SetActive(BattleLinks::DevMode());
    GameObject* poolObject = GameObject::Create(POOL_OBJECT_NAME);
    poolObject->transform().localPosition = {0, 0, 0};
    poolObject->transform().localScale = {1, 1, 1};
    // The pool keeps its despawned effects under the pool object, so they leave with the battle scene.
    engine::Pool& pool =
        engine::Engine::Current().Service<engine::PoolManager>().GetOrCreate(GameConfig::EFFECT_POOL_NAME);
    pool.root()->transform().SetParent(&poolObject->transform(), false);
    co_await WaitFrames(1);

    // Frame 1: the stage at the world origin.
    GameManager* gm = GameManager::I();
    const auto& maps = ConfigDataManager::configBattleMap;
    const ConfigBattleMapRecord* mapRow = maps ? maps->GetRecord(gm->map_id) : nullptr;
    if (!mapRow) {
        Fatal("stage id " + std::to_string(gm->map_id) + " is not in DataTable/ConfigBattleMap");
        co_return;
    }
    const std::string stagePath = "Map/" + mapRow->prefab;
    std::string stageError;
    if (!ValidateStageTemplate(stagePath, stageError)) {
        Fatal("stage template refused: " + stageError);
        co_return;
    }
    GameObject* stage = engine::Templates::Instantiate(stagePath);
    if (!stage) {
        Fatal("stage template " + stagePath + " could not be built");
        co_return;
    }
    stage->transform().SetPosition({0, 0, 0});
    if (!BattleLinks::TakeStage(*this, *stage)) {
        Fatal("stage template " + stagePath + " has no MapInfo");
        co_return;
    }
    co_await WaitFrames(1);

    // Frame 2: the camera controller the stage asks for.
    GameObject* rig = GameObject::FindWithTag(CAMERA_TAG);
    if (!rig) {
        Fatal(std::string("the battle scene has no camera rig tagged ") + CAMERA_TAG);
        co_return;
    }
    BattleLinks::AddCameraControl(*this, *rig, BattleLinks::CameraType(*this));
    co_await WaitFrames(1);

    // Frames 3 and 4: the fighters.
    if (!CreatePlayer()) co_return;
    co_await WaitFrames(1);
    if (!CreateNPC()) co_return;
    co_await WaitFrames(1);

    // Frame 5: opponents linked; the camera frames both (and shows the HUD's top bar).
    BaseCharacter* p1 = playerP1.Get();
    BaseCharacter* p2 = npcP2.Get();
    p1->opponent = p2;
    p2->opponent = p1;
    BattleLinks::SetCameraTarget(*this, &p1->transform(), &p2->transform());
    PrebuildFighterEffects(*p1);
    PrebuildFighterEffects(*p2);
    co_await WaitFrames(1);

    // Frame 6: the intro.
    co_await Intro();
    _setupDone = true;
}

std::string InGameManager::CheckFighterForms(const ConfigWarriorRecord& record) {
    // Every form the fighter can take, read now: a form that fails to load mid-fight would leave a fighter
    // with no moves, so the battle does not start instead.
    const auto& fighters = ConfigDataManager::configWarrior;
    std::set<int> seen;
    for (const ConfigWarriorRecord* form = &record; form && seen.insert(form->id).second;
         form = form->transformId && fighters ? fighters->GetRecord(form->transformId) : nullptr) {
        const std::string& asset = form->config_asset;
        // A row naming no definition is refused by the table rules at boot; a battle staged without the
        // tables (tools, tests) fights with the default definition.
        if (asset.empty()) continue;
        if (std::string fault = CheckFighterForm(asset); !fault.empty()) return fault;
    }
    return {};
}

bool InGameManager::CreatePlayer() {
    return CreateFighter(true);
}
bool InGameManager::CreateNPC() {
    return CreateFighter(false);
}

bool InGameManager::CreateFighter(bool p1) {
    GameManager* gm = GameManager::I();
    const int id = p1 ? gm->player_id : gm->npc_id;
    const auto& fighters = ConfigDataManager::configWarrior;
    const ConfigWarriorRecord* record = fighters ? fighters->GetRecord(id) : nullptr;
    if (!record) {
        Fatal(std::string(p1 ? "player" : "NPC") + " fighter id " + std::to_string(id) +
              " is not in DataTable/ConfigWarrior");
        return false;
    }
    std::string formError = CheckFighterForms(*record);
    if (!formError.empty()) {
        Fatal(formError);
        return false;
    }
    const char* path = p1 ? GameConfig::PLAYER_PATH : GameConfig::NPC_PATH;
    GameObject* go = engine::Templates::Instantiate(path);
    BaseCharacter* fighter = go ? go->GetComponent<BaseCharacter>() : nullptr;
    if (!fighter) {
        if (go) engine::Object::Destroy(go);
        Fatal(std::string("fighter template ") + path +
              (go ? " carries no fighter component" : " could not be built"));
        return false;
    }
    (p1 ? playerP1 : npcP2) = fighter;

    InGameGUI* gui = InGameGUI::I();
    if (Hub* hub = (p1 ? gui->p1Hub : gui->p2Hub).Get()) {
        hub->SetAvatar(record->avatar);
        hub->SetName(record->name);
        if (!fighter->hub) fighter->hub = hub;
    }
    fighter->InitFighter(*record);

    engine::Vector3 spawn;
    if (BattleLinks::SpawnPoint(*this, p1, spawn)) {
        engine::Transform* root = fighter->cacheTrans ? fighter->cacheTrans.Get() : &fighter->transform();
        root->SetPosition(spawn);
    }
    return true;
}

std::shared_ptr<const CharacterInfo> InGameManager::LoadCharacterInfo(const std::string& configName) {
    return vaeloria::LoadCharacterInfo(configName);
}

engine::Routine InGameManager::Intro() {
    if (BaseCharacter* p1 = playerP1.Get()) p1->PlayAnimation(AnimationIndex::PREPARE);
    if (BaseCharacter* p2 = npcP2.Get()) p2->PlayAnimation(AnimationIndex::PREPARE);
    co_await WaitSeconds(0.5f);

    if (LoadBattle* cover = GlobalGUI::I()->loadBattle.Get()) cover->HideLoadBattle();
    InGameGUI::I()->showTopbar(false, false);
    BattleLinks::ShowControl(false);
    co_await WaitSeconds(1.0f);

    // Player first, then the NPC: the order the intro states start in.
    if (BaseCharacter* p1 = playerP1.Get()) p1->OnIntro();
    if (BaseCharacter* p2 = npcP2.Get()) p2->OnIntro();
}

void InGameManager::StartFight() {
    BaseCharacter* p1 = playerP1.Get();
    BaseCharacter* p2 = npcP2.Get();
    if (_fightStarted || !p1 || !p2 || !p1->readyFight || !p2->readyFight) return;
    _fightStarted = true;
    StartCoroutine(_startFight(), "_startFight");
}

engine::Routine InGameManager::_startFight() {
    InGameGUI* gui = InGameGUI::I();
    gui->showTopbar(true, true);
    BattleLinks::PlayMenuSound(BattleCue::SOUND_READY);
    co_await WaitSeconds(0.3f);

    gui->ExcuteReadyFX();
    co_await WaitSeconds(1.5f);

    BattleLinks::ShowControl(true); // the panel's entrance tween, rewound and replayed
    co_await WaitSeconds(0.5f);

    BattleLinks::PlayMenuSound(BattleCue::SOUND_FIGHT);
    gui->ExcuteFightFX();
    co_await WaitSeconds(2.0f);

    gui->ActivePause(true);
    _fightersReleased = true;
    if (BaseCharacter* p1 = playerP1.Get()) p1->OnStartFight();
    if (BaseCharacter* p2 = npcP2.Get()) p2->OnStartFight();
}

void InGameManager::ChangeScene() {
    if (_leaving) return;
    _leaving = true;
    if (LoadMainMenu* cover = GlobalGUI::I()->loadMainMenu.Get()) {
        cover->ShowBackground(SceneIndex::EmptyScene);
        return;
    }
    // A battle started without the boot scene (developer runs) has no covers: change scenes directly.
    engine::Log::Warning("[InGameManager] no menu cover; leaving the battle without it");
    engine::Engine::Current().Scenes().LoadScene(SceneIndex::EmptyScene);
}

void InGameManager::ReLoadScene() {
    if (_leaving) return;
    _leaving = true;
    auto toEmptyView = [] { ViewManager::SwitchView(ViewIndex::EmptyView); };
    if (LoadBattle* cover = GlobalGUI::I()->loadBattle.Get()) {
        cover->EnterBattle(toEmptyView);
        return;
    }
    engine::Log::Warning("[InGameManager] no battle cover; replaying without it");
    engine::Engine::Current().Scenes().LoadScene(SceneIndex::EmptyScene);
    toEmptyView();
}

void InGameManager::SetEnemyDead() {
    if (BaseCharacter* p2 = npcP2.Get()) p2->SetHP(0);
}

void InGameManager::devEndFigher(bool isPlayerWin) {
    if (BaseCharacter* loser = (isPlayerWin ? npcP2 : playerP1).Get()) loser->OnDead();
}

void InGameManager::onDeadColor(bool isPlayer) {
    if (BaseCharacter* f = (isPlayer ? playerP1 : npcP2).Get()) f->OnDeadColor();
}

} // namespace vaeloria
