/*
 * Gives a test a running engine, in-memory config tables, a stage, two hubs and fighters to put on
 * them. Constructing a FighterWorld does the shared set-up; after that, Build assembles one
 * fighter object, and MakePair builds two, initialises them from table rows and links them as
 * opponents. The tables hang on static pointers of ConfigDataManager, so the world remembers the
 * previous ones and puts them back in its destructor. Probe swaps entries of a fighter's state
 * table for ProbeState objects, which note the calls they receive instead of acting on them.
 */
#pragma once
// A small battle world for the fighter tests: tables made in code, the shipped fighter definitions, a stage
// with known bounds, HUD panels, and fighters built either from the shipped templates or in code with the
// same shape (root, "body" with the "BODY" collider, "shadow").
#include <memory>
#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/setup/EngineComponents.h"
#include "game/ai/AiComponents.h"
#include "game/ai/BOTControl.h"
#include "game/audio/AudioHandle.h"
#include "game/audio/VibrateManager.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameBattleContext.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/fighter/ControlBindings.h"
#include "game/fighter/FighterComponents.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/GameLayers.h"
#include "game/fighter/HitboxArea.h"
#include "game/fighter/MapInfo.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"
#include "game/ui/GameManager.h"

namespace vaeloria::testing {

// Warrior ids of the test tables.
constexpr int ALPHA = 1;    // level 1, transforms into ALPHA_UP
constexpr int ALPHA_UP = 2; // level 3, no further form
constexpr int BETA = 3;     // level 1, no form

// Records what reached a state: entries, refreshes and their arguments.
struct ProbeState : BasicState {
    // The log is not owned and may be null. Without one, the probe still keeps lastParam and the
    // refresh count, so a test that needs no call order can leave it out.
    explicit ProbeState(StateID id, std::vector<std::string>* log) : BasicState(id), _log(log) {}
    void EnterState(StateParamPtr p) override {
        lastParam = p;
        Note("enter");
    }
    void RefreshState(StateParamPtr p) override {
        lastParam = p;
        ++refreshes;
        Note("refresh");
    }
    void ExitState() override { Note("exit"); }
    void ExcuseState() override { Note("excuse"); }
    void CheckNextState() override { Note("check"); }
    // Holds the argument of the latest enter or refresh, whichever came last; refreshes counts
    // RefreshState calls alone.
    StateParamPtr lastParam;
    int refreshes = 0;

private:
    // Writes the call followed by the numeric state id, so entering the state numbered 2 appends
    // "enter 2".
    void Note(const char* what) {
        if (_log) _log->push_back(std::string(what) + " " + std::to_string(int(ID())));
    }
    std::vector<std::string>* _log;
};

struct FighterWorld {
    // Declared first, so the engine exists before the other members and is destroyed after them.
    engine::Engine engine;
    AssetRootScope root{ShippedAssets()};
    // These copies are taken before the constructor body runs MakeTables. Holding the shared
    // pointers also keeps the former tables alive until the destructor hands them back.
    std::shared_ptr<ConfigWarrior> savedWarrior = ConfigDataManager::configWarrior;
    std::shared_ptr<ConfigWarriorPower> savedPower = ConfigDataManager::configWarriorPower;
    std::shared_ptr<ConfigBoss> savedBoss = ConfigDataManager::configBoss;
    std::shared_ptr<ConfigAI> savedAI = ConfigDataManager::configAI;
    MapInfo* map = nullptr;
    Hub* p1Hub = nullptr;
    Hub* p2Hub = nullptr;
    int effectsBuilt = 0;

    FighterWorld() {
        // A fixed seed makes the draws from engine::Random repeat from run to run.
        engine::Random::InitState(1234);
        engine::RegisterEngineComponents();
        RegisterGameLayers();
        RegisterFighterComponents();
        RegisterAiComponents();
        BattleContext::Install(&InGameBattleContext::Instance()); // as the game's set-up does
        MakeTables();
        RegisterControlBindings(engine.Service<engine::InputSystem>());
        // Stand-ins for effect art: every effect template is an empty object.
        engine.Service<engine::PoolManager>().SetTemplateFactory([this](const std::string& path) {
            // Counts runs of the factory. The lambda captures this, so a world must stay at its
            // address for as long as the pool can call it.
            ++effectsBuilt;
            return engine::GameObject::Create(path);
        });
        auto* stage = engine::GameObject::Create("stage");
        stage->tag = MapInfo::TAG;
        map = stage->AddComponent<MapInfo>();
        // The default positions of MakePair, x -100 and 100 at y 20, lie inside these bounds.
        map->limitMoveleft = -300;
        map->limitMoveRight = 300;
        map->limitMoveBottom = 0;
        map->limitMoveTop = 300;
        p1Hub = engine::GameObject::Create("p1Hub")->AddComponent<Hub>();
        p2Hub = engine::GameObject::Create("p2Hub")->AddComponent<Hub>();
        InGameGUI::I()->p1Hub = p1Hub;
        InGameGUI::I()->p2Hub = p2Hub;
        DataManager::I()->saveData.unlockCharacter = {ALPHA, ALPHA_UP, BETA};
    }
    ~FighterWorld() {
        // Without this, later tests in the same process would read the small tables made here. The
        // body of the destructor runs while the engine member still exists.
        ConfigDataManager::configWarrior = savedWarrior;
        ConfigDataManager::configWarriorPower = savedPower;
        ConfigDataManager::configBoss = savedBoss;
        ConfigDataManager::configAI = savedAI;
    }

    void MakeTables() {
        auto w = std::make_shared<ConfigWarrior>();
        // One asset name fills four text fields: "kael" becomes name, CharName and config_asset,
        // and the avatar becomes "avatar_kael". A transformId of 0 stands for no further form.
        auto row = [](int id, std::string asset, int transformId, int level) {
            ConfigWarriorRecord r;
            r.id = id;
            r.name = r.CharName = asset;
            r.avatar = "avatar_" + asset;
            r.config_asset = asset;
            r.transformId = transformId;
            r.ai_level = level;
            return r;
        };
        w->records = {row(ALPHA, "kael", ALPHA_UP, 1), row(ALPHA_UP, "kael_ascended", 0, 3),
                      row(BETA, "mira", 0, 1)};
        ConfigDataManager::configWarrior = w;
        auto p = std::make_shared<ConfigWarriorPower>();
        // Defence follows from the id, so id 3 gets 30, while the ki recovery on a hit is 2.5 in
        // each row.
        auto power = [](int id, int hp, float ki, float damage, float sx, float sy) {
            ConfigWarriorPowerRecord r;
            r.id = id;
            r.max_hp = hp;
            r.max_ki = ki;
            r.damage = damage;
            r.speed_x = sx;
            r.speed_y = sy;
            r.def = id * 10;
            r.kiHitRecover = 2.5f;
            return r;
        };
        // Ids 1 to 3 pair with the warrior rows above; id 4 has a power row but no warrior.
        p->records = {power(1, 1000, 100, 7.5f, 200, 150), power(2, 1200, 150, 9, 220, 160),
                      power(3, 1500, 150, 10, 240, 170), power(4, 1800, 180, 12, 260, 180)};
        ConfigDataManager::configWarriorPower = p;
        auto b = std::make_shared<ConfigBoss>();
        ConfigBossRecord boss;
        boss.id = 0;
        boss.hp = 3000;
        b->records = {boss};
        ConfigDataManager::configBoss = b;
        auto ai = std::make_shared<ConfigAI>();
        // Ids run from 1 to 15, and the other fields keep the record's defaults.
        for (int i = 1; i <= 15; ++i) {
            ConfigAIRecord r;
            r.id = i;
            ai->records.push_back(r);
        }
        ConfigDataManager::configAI = ai;
    }

    // The id must be in the warrior table, as the lookup result is dereferenced directly. The
    // reference points into the installed table and lasts no longer than that table.
    static const ConfigWarriorRecord& Row(int id) { return *ConfigDataManager::configWarrior->GetRecord(id); }

    // A fighter of type T built in code in the shape of the shipped templates.
    template <class T>
    T* Build(const std::string& name, int bodyLayer, uint32_t enemyMask, engine::Vector3 at) {
        auto* g = engine::GameObject::Create(name);
        g->transform().localPosition = at;
        auto* body = engine::GameObject::Create("body", &g->transform());
        auto* hurt = engine::GameObject::Create("BODY", &body->transform());
        // The layer goes on the collider object only, not on the root or "body"; it has to match
        // the mask handed to the opposing fighter.
        hurt->layer = bodyLayer;
        hurt->AddComponent<engine::BoxCollider2D>()->size = {40, 80};
        hurt->AddComponent<HitboxArea>();
        engine::GameObject::Create("shadow", &g->transform());
        auto* move = g->AddComponent<FighterMoveController2D>();
        move->EnemyMask = enemyMask;
        move->colliderSize = {40, 80};
        g->AddComponent<engine::Animator>();
        g->AddComponent<FighterEffectSpam>();
        g->AddComponent<AudioHandle>();
        // Only fighters derived from NpcControl get a bot control. It is attached before the
        // fighter component, which goes on last, when the mover, animator, effects and audio are
        // already on the object.
        if constexpr (std::is_base_of_v<NpcControl, T>) g->AddComponent<BOTControl>();
        T* f = g->AddComponent<T>();
        // The same mask was given to the mover above; the two should stay equal.
        f->opMask = enemyMask;
        f->buildLook = false; // the plain box body above stands in for a rig
        return f;
    }

    // The layers and masks mirror each other: the player sits on the player body layer and targets
    // NPC bodies, the NPC the reverse. TP and TN let a test pass its own subclasses.
    template <class TP = PlayerControl, class TN = NpcControl>
    std::pair<TP*, TN*> MakePair(engine::Vector3 p1 = {-100, 20, 0}, engine::Vector3 p2 = {100, 20, 0},
                                 int playerId = ALPHA, int npcId = BETA) {
        TP* player = Build<TP>("p", GameLayers::PLAYER_BODY, GameLayers::NPC_BODY_MASK, p1);
        TN* npc = Build<TN>("n", GameLayers::NPC_BODY, GameLayers::PLAYER_BODY_MASK, p2);
        // Both fighters are initialised before either opponent link is set, so code run by
        // InitFighter cannot count on having an opponent from here.
        player->InitFighter(Row(playerId));
        npc->InitFighter(Row(npcId));
        player->opponent = npc;
        npc->opponent = player;
        return {player, npc};
    }

    // Puts probes into the given entries of a fighter's table.
    static void Probe(BaseCharacter* f, std::initializer_list<StateID> ids,
                      std::vector<std::string>* log = nullptr) {
        // Assigning over an entry destroys the state that was there, so a pointer taken earlier
        // from ProbeAt for the same id no longer holds.
        for (StateID id : ids)
            f->allState[size_t(id)] = std::make_unique<ProbeState>(id, log);
    }
    // Gives null when the entry is empty or holds a state that is not a probe.
    static ProbeState* ProbeAt(BaseCharacter* f, StateID id) {
        return dynamic_cast<ProbeState*>(f->allState[size_t(id)].get());
    }
};

} // namespace vaeloria::testing
