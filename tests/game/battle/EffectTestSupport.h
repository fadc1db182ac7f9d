/*
 * Builds the smallest scene in which fighter effects can run. An EffectWorld comes first, as it
 * sets the asset root, registers the components and gives the pools their template loader; a
 * TestFighter then assembles its objects and starts the spawner. Tests read the results from the
 * effect pool and from the recorded sounds.
 */
#pragma once
// A small fighter for effect tests: root (BaseCharacter + spawner) -> "body" (the mirrored sprite root) with
// the main sprite, on the shipped assets with the effect pool wired to the template loader.
#include <memory>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineComponents.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fx/EffectComponents.h"
#include "game/fx/GhostEffect.h"
#include "tests/game/data/DataTestSupport.h"

namespace vaeloria::testing {

// Notes sound calls in order instead of passing them on to the base class.
struct SoundProbeFighter : BaseCharacter {
    std::vector<SoundIndex> played, stopped;
    void PlaySound(SoundIndex i) override { played.push_back(i); }
    void StopSound(SoundIndex i) override { stopped.push_back(i); }
};

struct TestFighter {
    engine::GameObject* root = nullptr;
    engine::Transform* body = nullptr;
    SoundProbeFighter* fighter = nullptr;
    FighterEffectSpam* fx = nullptr;
    engine::SpriteRenderer* sprite = nullptr;

    // InitFX comes last, when the body, the fighter data and the facing are all in place.
    TestFighter(engine::Vector3 at, bool facingRight, std::shared_ptr<CharacterInfo> info) {
        root = engine::GameObject::Create("Fighter");
        root->transform().localPosition = at;
        body = &engine::GameObject::Create("body", &root->transform())->transform();
        auto* spriteObj = engine::GameObject::Create("sprite", body);
        sprite = spriteObj->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = "sprites/fx/orb.svg";
        sprite->size = {60, 90};
        sprite->sortingLayerName = "CHARACTER";
        sprite->sortingOrder = 10;
        fighter = root->AddComponent<SoundProbeFighter>();
        fighter->bodyTrans = body;
        fighter->fighterData = info;
        fx = root->AddComponent<FighterEffectSpam>();
        fighter->effectSpam = fx;
        Face(facingRight);
        fx->InitFX(info->effectData);
    }
    // Sets the scale outright, so repeated calls do not flip the body back; any other width scale
    // is lost.
    void Face(bool right) { body->localScale.x = right ? 1.0f : -1.0f; }
};

struct EffectWorld {
    // As a member it is set up before the constructor's body runs.
    AssetRootScope assets{ShippedAssets()};
    engine::PoolManager* pools = nullptr;

    explicit EffectWorld(engine::Engine& engine) {
        engine::RegisterEngineComponents();
        RegisterEffectComponents();
        pools = &engine.Service<engine::PoolManager>();
        pools->SetTemplateFactory(
            [](const std::string& path) { return engine::Templates::Instantiate(path); });
    }
    // The same pool name as the spawner's, so a test sees what the fighter spawned.
    engine::Pool& Fx() { return pools->GetOrCreate(FighterEffectSpam::POOL_NAME); }
};

} // namespace vaeloria::testing
