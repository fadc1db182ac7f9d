/*
 * Registers a fighter's effect templates with a shared pool and spawns copies from it. InitFX
 * prepares the attachment point and hands over to ReloadFX, which can run again alone when the
 * form changes.
 */
#include "game/battle/FighterEffectSpam.h"

#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"

namespace vaeloria {

engine::Pool* FighterEffectSpam::EffectPool() {
    return &engine::Engine::Current().Service<engine::PoolManager>().GetOrCreate(POOL_NAME);
}

void FighterEffectSpam::InitFX(const EffectNormalData& data) {
    // A fighter without children carries the effect point on its own transform.
    if (transform().childCount() > 0) _trans = transform().GetChild(0);
    engine::Transform* root = _trans ? _trans.Get() : &transform();
    // A repeated InitFX keeps the existing point.
    if (!_tmpTrans) {
        engine::GameObject* point = engine::GameObject::Create("effectPoint", root);
        point->transform().localPosition = engine::Vector3::zero();
        point->transform().localScale = engine::Vector3::one();
        _tmpTrans = &point->transform();
    }
    ReloadFX(data);
}

void FighterEffectSpam::ReloadFX(const EffectNormalData& data) {
    // The data is kept because SpawnBlockFX reads its template from here, so it follows the latest
    // form.
    fxData = data;
    for (const FighterEffectItem* item :
         {&data.auraPrefab, &data.auraBackPrefab, &data.chargeKiGround1Prefab, &data.chargeKiGround2Prefab,
          &data.jumpFXPrefab, &data.smokeFXPrefab, &data.moveFXPrefab, &data.groundSmash, &data.blockFxPrefab,
          &data.SpecialComboMoveFXPrefab, &data.auraCutScenePrefab})
        AddPoolPrefab(item->prefab, 1, 1);
}

void FighterEffectSpam::AddPoolPrefab(const std::string& prefab, int preloadAmount, int limitAmount) {
    if (prefab.empty()) return;
    engine::Pool* pool = EffectPool();
    // The first registration wins: a later call with a larger preloadAmount changes nothing.
    if (!pool->IsRegistered(prefab)) pool->Register(prefab, preloadAmount);
}

engine::Transform* FighterEffectSpam::SpawnPrefab(const std::string& prefab, engine::Vector3 position,
                                                  float rotationDeg) {
    if (prefab.empty()) return nullptr;
    engine::GameObject* g = EffectPool()->Spawn(prefab, position, rotationDeg);
    // Both an empty path and a failed spawn give null, so callers must check the result.
    return g ? &g->transform() : nullptr;
}

void FighterEffectSpam::DespawnPrefab(engine::Transform* t) {
    if (t) EffectPool()->Despawn(&t->gameObject());
}

void FighterEffectSpam::SpawnBlockFX(engine::Vector3 position) {
    SpawnPrefab(fxData.blockFxPrefab.prefab, position);
}

} // namespace vaeloria
