/*
 * Supplies the setup shared by the skill tests. A SkillWorld comes first: it selects the shipped
 * assets, registers the component types and teaches the pool to build templates. SkillFighters are
 * created next, since they load character data from those assets, and Link makes two of them
 * opponents. Fire then takes a skill from the pool, places it and initialises it, and whatever it
 * does to a fighter ends up in that fighter's probe lists.
 */
#pragma once
// Two fighters facing each other on the shipped assets, with "BODY" colliders on their own layers, linked
// as opponents, with the skill pool wired to the template loader. Each fighter records the hits it takes;
// its KI_BEAM_STATE is a probe that records the beam's messages.
#include <memory>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineComponents.h"
#include "game/battle/InGameManager.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/HitboxArea.h"
#include "game/fx/EffectComponents.h"
#include "game/skills/SkillComponents.h"
#include "tests/game/data/DataTestSupport.h"

namespace vaeloria::testing {

// One call of OnGetHit as it arrived, stamped with the game time so that tests can measure the
// gaps between hits.
struct TakenHit {
    HitDataIndexName index;
    float time;
    engine::Vector3 position, direction;
    float damage;
};

struct BeamProbeState : BasicState {
    std::vector<UltimateSkillStateParam> messages;
    BeamProbeState() : BasicState(StateID::KI_BEAM_STATE) {}
    void RefreshState(StateParamPtr p) override {
        // Stores a copy, so the message can still be read after the parameter is released.
        // Parameters of other types are ignored.
        if (auto* u = dynamic_cast<UltimateSkillStateParam*>(p.get())) messages.push_back(*u);
    }
};

struct IdleProbeState : BasicState {
    int refreshes = 0;
    IdleProbeState() : BasicState(StateID::IDLE_STATE) {}
    void RefreshState(StateParamPtr) override { ++refreshes; }
};

// Replaces the reactions to hits and sounds with plain recording. OnGetHit doesn't call the base
// class, so a hit here has no further effect on the fighter and tests can count long series
// undisturbed.
struct ProbeFighter : BaseCharacter {
    std::vector<TakenHit> hits;
    std::vector<SoundIndex> sounds;
    void OnGetHit(const HitData* h, engine::Vector3 p, engine::Vector3 d, float dmg) override {
        // Null hit data is recorded as NONE, so the hit still counts in the list.
        hits.push_back({h ? h->index : HitDataIndexName::NONE, engine::Time::time, p, d, dmg});
    }
    void PlaySound(SoundIndex i) override { sounds.push_back(i); }
    void StopSound(SoundIndex) override {}
    int Count(HitDataIndexName i) const {
        int n = 0;
        for (const TakenHit& h : hits)
            n += h.index == i;
        return n;
    }
};

// Holds plain pointers into objects owned by the engine and the fighter; it frees nothing itself.
struct SkillFighter {
    engine::GameObject* root = nullptr;
    engine::Transform* body = nullptr;
    ProbeFighter* fighter = nullptr;
    FighterEffectSpam* fx = nullptr;
    engine::BoxCollider2D* bodyBox = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    BeamProbeState* beamState = nullptr;
    IdleProbeState* idleState = nullptr;

    SkillFighter(const char* name, engine::Vector3 at, bool facingRight, int bodyLayer, const char* asset,
                 float damageBase) {
        root = engine::GameObject::Create(name);
        root->transform().localPosition = at;
        body = &engine::GameObject::Create("body", &root->transform())->transform();
        // Facing is a mirrored x scale on the body node. The BODY collider hangs from the root
        // instead, so it isn't mirrored.
        body->localScale.x = facingRight ? 1.0f : -1.0f;
        auto* spriteObj = engine::GameObject::Create("sprite", body);
        sprite = spriteObj->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = "sprites/fx/training_dummy.svg";
        sprite->size = {56, 84};
        sprite->sortingLayerName = "CHARACTER";
        auto* bodyObj = engine::GameObject::Create("BODY", &root->transform());
        bodyObj->layer = bodyLayer;
        bodyBox = bodyObj->AddComponent<engine::BoxCollider2D>();
        bodyBox->size = {40, 80};
        bodyObj->AddComponent<HitboxArea>();
        fighter = root->AddComponent<ProbeFighter>();
        fighter->bodyTrans = body;
        auto loaded = LoadCharacterInfo(asset);
        // If the character can't be loaded, the fighter gets a default CharacterInfo, so
        // fighterData is never null.
        fighter->fighterData = std::make_shared<CharacterInfo>(loaded ? *loaded : CharacterInfo{});
        fighter->damage_base = damageBase;
        // Meant for layers 8 and 9 only: 8 is blue and targets 9, while any other value is red and
        // targets 8.
        fighter->team = bodyLayer == 8 ? TEAM::BLUE : TEAM::RED;
        fighter->opMask = engine::LayerMask::Bit(bodyLayer == 8 ? 9 : 8);
        fx = root->AddComponent<FighterEffectSpam>();
        fighter->effectSpam = fx;
        // Needs fighterData, so it comes after the character is loaded.
        fx->InitFX(fighter->fighterData->effectData);
        auto beam = std::make_unique<BeamProbeState>();
        // The raw pointer is taken before the unique_ptr is moved into the state table, which then
        // owns the probe.
        beamState = beam.get();
        fighter->allState[int(StateID::KI_BEAM_STATE)] = std::move(beam);
        auto idle = std::make_unique<IdleProbeState>();
        idleState = idle.get();
        fighter->allState[int(StateID::IDLE_STATE)] = std::move(idle);
        fighter->currentState = beamState;
    }

    // Spawns a skill the way the states do: from the pool, at a world point, pointing along `dir`,
    // initialised.
    template <class T = BaseSkill>
    T* Fire(const std::string& prefab, engine::Vector3 at, engine::Vector3 dir,
            const SpawnSkillData* data = nullptr) {
        // Null when the template can't be built, which Fire passes on to the test.
        engine::Transform* t = fx->SpawnPrefab(prefab);
        if (!t) return nullptr;
        t->SetPosition(at);
        t->SetRight(dir);
        T* skill = t->gameObject().GetComponent<T>();
        // InitSkill runs last, so it finds the skill already in place and turned. If the root has
        // no T, the result is null and nothing is initialised.
        if (skill) skill->InitSkill(fighter, data);
        return skill;
    }
};

struct SkillWorld {
    // Keeps the shipped assets selected for as long as this object lives.
    AssetRootScope assets{ShippedAssets()};
    engine::PoolManager* pools = nullptr;

    explicit SkillWorld(engine::Engine& engine) {
        engine::RegisterEngineComponents();
        RegisterEffectComponents();
        RegisterSkillComponents();
        pools = &engine.Service<engine::PoolManager>();
        // The pool calls this with the prefab path when it has to build a new instance.
        pools->SetTemplateFactory(
            [](const std::string& path) { return engine::Templates::Instantiate(path); });
    }
    engine::Pool& Pool() { return pools->GetOrCreate(FighterEffectSpam::POOL_NAME); }
    // Null counts as not spawned. The pointer may be to a despawned skill, because the pool keeps
    // its instances.
    bool Spawned(const BaseSkill* s) { return s && Pool().IsSpawned(&s->gameObject()); }
};

inline void Link(SkillFighter& a, SkillFighter& b) {
    a.fighter->opponent = b.fighter;
    b.fighter->opponent = a.fighter;
}

} // namespace vaeloria::testing
