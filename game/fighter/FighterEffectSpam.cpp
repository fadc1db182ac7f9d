/*
 * Spawns a fighter's visual effects, mostly from a shared pool, places them relative to the
 * fighter's body, tints them and hands them back. InitFX has to come first: it finds the body
 * transform, makes the helper point that turns offsets into world positions, and lets ReloadFX
 * copy the effect data and register prefabs. After that, effects start through direct calls or
 * through the animation messages bound in the constructor, and pooled ones pass through Available,
 * a pool spawn and Tint. Effects needed again later are remembered in objectSpawn (aura pieces),
 * _tempFX (one held effect) or _superAura.
 */
#include "game/fighter/FighterEffectSpam.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldSet.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioHandle.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fx/HSVFX.h"
#include "game/fx/RotateFollow.h"

namespace vaeloria {

namespace {
constexpr float INTRO_POWER_UP_TIME = 1.1f; // seconds the intro's power-up burst stays

// Visits every object of a tree without building a list (spawns happen mid-fight).
template <class Fn> void ForEachInTree(engine::Transform& t, Fn&& fn) {
    // The object is visited before its children, depth first. The walk goes over children() while
    // fn runs, so fn should not change the shape of the tree.
    fn(t.gameObject());
    for (engine::Transform* child : t.children())
        ForEachInTree(*child, fn);
}
} // namespace

// Handlers are found by these strings, so a name must match the event in the clip exactly, odd
// spellings included. They ignore the message argument.
FighterEffectSpam::FighterEffectSpam() {
    // Entry points for animation events of the fighter clips.
    RegisterMessage("ShowPreAura", [this](const engine::MessageArg&) { ShowPreAura(); });
    RegisterMessage("CutSceneAuraShow", [this](const engine::MessageArg&) { CutSceneAuraShow(); });
    RegisterMessage("CutSceneAuraShow2", [this](const engine::MessageArg&) { CutSceneAuraShow2(); });
    RegisterMessage("IntroShowAura", [this](const engine::MessageArg&) { IntroShowAura(); });
    RegisterMessage("CutSceneAuraEnd", [this](const engine::MessageArg&) { CutSceneAuraEnd(); });
    RegisterMessage("IntroAuraEnd", [this](const engine::MessageArg&) { IntroAuraEnd(); });
    // IntroTranformPre is a coroutine, so it is handed to StartCoroutine instead of being called
    // plainly like the others.
    RegisterMessage("IntroTranformPre",
                    [this](const engine::MessageArg&) { StartCoroutine(IntroTranformPre()); });
    RegisterMessage("ShowTranformFx", [this](const engine::MessageArg&) { ShowTranformFx(); });
    RegisterMessage("ShowFusionFx", [this](const engine::MessageArg&) { ShowFusionFx(); });
    RegisterMessage("ActiveSuperAuraFX", [this](const engine::MessageArg&) { ActiveSuperAuraFX(); });
    RegisterMessage("SpawnJumpFX", [this](const engine::MessageArg&) { SpawnJumpFX(); });
    RegisterMessage("SpawnSmokeFX", [this](const engine::MessageArg&) { SpawnSmokeFX(); });
    RegisterMessage("SpawnGroundSmashFX", [this](const engine::MessageArg&) { SpawnGroundSmashFX(); });
}

// Looks on this object first, then up the parents. The result can be null, and callers check for
// that.
BaseCharacter* FighterEffectSpam::Owner() {
    if (auto* c = gameObject().GetComponent<BaseCharacter>()) return c;
    return gameObject().GetComponentInParent<BaseCharacter>();
}

engine::Pool& FighterEffectSpam::Pool() {
    engine::Pool& pool = engine::Engine::Current().Service<engine::PoolManager>().GetOrCreate(POOL_NAME);
    effectPool = &pool;
    return pool;
}

// ---------------------------------------------------------------------------------------------- set-up

void FighterEffectSpam::InitFX(const EffectNormalData& data) {
    objectSpawn.clear();
    BaseCharacter* owner = Owner();
    if (owner) audioHandle = owner->audioHandle;
    // The body is what gets mirrored and tilted, so effects are placed from it. Without an owner
    // or a body, the first child stands in, and failing that this object's own transform, so
    // _trans is never null after this block.
    _trans = owner ? owner->bodyTrans.Get() : nullptr;
    if (!_trans && transform().childCount() > 0) _trans = transform().GetChild(0);
    if (!_trans) {
        engine::Log::Error("[FighterEffectSpam] '" + gameObject().name +
                           "' has no sprite root child; effects are placed at the fighter unmirrored");
        _trans = &transform();
    }
    Pool();
    // Relies on _trans being set above, because it is dereferenced there without a check.
    CreateTmpObj();
    ReloadFX(data);
}

// An existing point is found by name and reused, so running InitFX again does not stack children.
// Resetting it to identity means its world position depends only on the body and the offset
// written to it.
void FighterEffectSpam::CreateTmpObj() {
    engine::Transform* point = _trans->Find(EFFECT_POINT_NAME);
    if (!point) point = &engine::GameObject::Create(EFFECT_POINT_NAME, _trans)->transform();
    point->localPosition = {0, 0, 0};
    point->localRotation = 0;
    point->localScale = {1, 1, 1};
    _tmpTrans = point;
}

// Without an owner or fighter data the previous colour is kept.
void FighterEffectSpam::RefreshEnergyColor() {
    BaseCharacter* owner = Owner();
    if (owner && owner->fighterData) energyColor = owner->fighterData->outlineColor;
}

// Can be called again with new data. The colour is applied by Tint at spawn time, so effects
// already on screen are not recoloured by this.
void FighterEffectSpam::ReloadFX(const EffectNormalData& data) {
    fxData = data;
    RefreshEnergyColor();
    AddPoolPrefab(ghostPrefab, GHOST_PRELOAD);
    for (const FighterEffectItem* item :
         {&fxData.auraPrefab, &fxData.auraBackPrefab, &fxData.chargeKiGround1Prefab,
          &fxData.chargeKiGround2Prefab, &fxData.jumpFXPrefab, &fxData.smokeFXPrefab, &fxData.moveFXPrefab,
          &fxData.groundSmash, &fxData.blockFxPrefab, &fxData.SpecialComboMoveFXPrefab,
          &fxData.auraCutScenePrefab})
        AddPoolPrefab(item->prefab, 1);
}

// An empty name fails silently, since a form may simply have no such effect. A registered prefab
// passes without a file check; an unknown one is logged once and remembered in _missing, so
// repeated spawns neither search for the file nor log again.
bool FighterEffectSpam::Available(const std::string& prefab) {
    if (prefab.empty()) return false;
    engine::Pool& pool = Pool();
    if (pool.IsRegistered(prefab)) return true;
    if (_missing.count(prefab)) return false;
    if (engine::AssetStore::Exists(engine::AssetStore::WithJsonExtension(prefab))) return true;
    engine::Log::Error("[FighterEffectSpam] no effect template '" + prefab + "'; nothing is spawned for it");
    _missing.insert(prefab);
    return false;
}

void FighterEffectSpam::AddPoolPrefab(const std::string& prefab, int preloadAmount, int /*limitAmount*/) {
    if (!Available(prefab)) return;
    engine::Pool& pool = Pool();
    // preloadAmount counts only on the first registration; a later call for the same prefab
    // changes nothing.
    if (!pool.IsRegistered(prefab)) pool.Register(prefab, preloadAmount);
}

// ------------------------------------------------------------------------------------ spawns and returns

void FighterEffectSpam::Tint(engine::GameObject& effect) {
    // Pooled copies may last have been used with another colour, so it is set on every spawn, for
    // each HSVFX in the effect's tree.
    const engine::Color c = energyColor;
    ForEachInTree(effect.transform(), [c](engine::GameObject& g) {
        if (HSVFX* h = g.GetComponent<HSVFX>()) h->SetFighterColor(c);
    });
}

engine::Transform* FighterEffectSpam::SpawnPrefab(const std::string& prefab) {
    if (!Available(prefab)) return nullptr;
    engine::GameObject* g = Pool().Spawn(prefab);
    if (!g) {
        _missing.insert(prefab); // broken template: the pool said why, once is enough
        return nullptr;
    }
    Tint(*g);
    return &g->transform();
}

// Returns null when the prefab is unavailable or the pool fails to produce a copy, so callers must
// check before touching the transform.
engine::Transform* FighterEffectSpam::SpawnPrefabAt(const std::string& prefab, engine::Vector3 worldPosition,
                                                    float rotationDeg) {
    if (!Available(prefab)) return nullptr;
    engine::GameObject* g = Pool().Spawn(prefab, worldPosition, rotationDeg);
    if (!g) {
        _missing.insert(prefab);
        return nullptr;
    }
    Tint(*g);
    return &g->transform();
}

engine::Transform* FighterEffectSpam::SpawnParticle(const ParticleEffect& fx, float autoDestroyTime) {
    engine::Transform* t = SpawnPrefabAt(fx.prefab, CalculatorSpawnPosition(fx.offset));
    if (!t) return nullptr;
    // Face overwrites localRotation, so it has to run before zAngle is applied.
    Face(*t);
    // With an untilted body and zAngle 30, a fighter facing right gives rotation 30. With body x
    // scale -1, an effect of x scale 1 becomes -1 and its rotation -30, the mirror image.
    if (_trans && _trans->localScale.x < 0) {
        t->localScale.x =
            -t->localScale.x; // mirrored with the fighter, so zAngle turns the same way on screen
        t->localRotation -= fx.zAngle;
    } else {
        t->localRotation += fx.zAngle;
    }
    if (fx.isAutoDestroy) Despawn(t, autoDestroyTime);
    return t;
}

void FighterEffectSpam::DespawnPrefab(engine::Transform* t) {
    if (!t) return;
    // The pool refuses objects it does not own; those are destroyed so they do not stay in the
    // scene.
    if (!engine::Engine::Current().Service<engine::PoolManager>().Despawn(&t->gameObject())) {
        engine::Log::Warning("[FighterEffectSpam] '" + t->gameObject().name +
                             "' is not pooled; destroyed instead");
        engine::Object::Destroy(&t->gameObject());
    }
}

// Delayed version of DespawnPrefab: the pool, or Destroy as fallback, does the waiting, so the
// caller need not keep the reference.
void FighterEffectSpam::Despawn(engine::Transform* t, float time) {
    if (!t) return;
    if (!engine::Engine::Current().Service<engine::PoolManager>().Despawn(&t->gameObject(), time))
        engine::Object::Destroy(&t->gameObject(), time);
}

void FighterEffectSpam::DespawnPrefabs(std::vector<engine::Ref<engine::Transform>>& list) {
    // References whose object is already gone yield null, which DespawnPrefab ignores.
    for (auto& ref : list)
        DespawnPrefab(ref.Get());
    list.clear();
}

// -------------------------------------------------------------------------------------------- placement

engine::Vector3 FighterEffectSpam::CalculatorSpawnPosition(engine::Vector3 offset) {
    if (!_tmpTrans) return transform().position() + offset; // before InitFX: best effort, unmirrored
    // The engine applies the body's mirror and tilt through the parent link. With the body at x
    // 100, x scale -1 and no tilt, offset x 20 gives 80. The point is shared and keeps the last
    // offset, so read the position at once.
    _tmpTrans->localPosition = offset;
    return _tmpTrans->position();
}

// Adds the offset along world axes, ignoring mirror and tilt: a body at x 100 with offset x 20
// gives 120 whichever way it faces.
engine::Vector3 FighterEffectSpam::CalculatorSpawnPosition2(engine::Vector3 offset) {
    engine::Transform* root = _trans ? _trans : &transform();
    return root->position() + offset;
}

// Copies only the tilt. Mirroring lives in the body's x scale, which callers handle themselves
// where they need it.
void FighterEffectSpam::Face(engine::Transform& effect) {
    if (_trans) effect.localRotation = _trans->localRotation;
}

void FighterEffectSpam::FollowFighter(engine::Transform& effect, engine::Vector3 offset) {
    // A reused copy may still carry the component from an earlier spawn, so it is retargeted
    // instead of getting a second one.
    RotateFollow* follow = effect.gameObject().GetComponent<RotateFollow>();
    if (!follow) follow = effect.gameObject().AddComponent<RotateFollow>();
    follow->SetTarget(_trans, _tmpTrans, offset);
}

engine::Transform* FighterEffectSpam::SpawnItem(const FighterEffectItem& item, bool follow) {
    return SpawnItem(item.prefab, item.offset, follow);
}

engine::Transform* FighterEffectSpam::SpawnItem(const std::string& prefab, engine::Vector3 offset,
                                                bool follow) {
    engine::Transform* t = SpawnPrefabAt(prefab, CalculatorSpawnPosition(offset));
    if (!t) return nullptr;
    Face(*t);
    if (follow) FollowFighter(*t, offset);
    return t;
}

void FighterEffectSpam::Hold(engine::Transform* effect) {
    // Only one held effect: an earlier one would otherwise stay out of the pool until the battle ends.
    engine::Transform* held = _tempFX.Get();
    // The comparison keeps an effect that is already held from being returned to the pool. A null
    // effect still releases the earlier one.
    if (held && held != effect) DespawnPrefab(held);
    _tempFX = effect;
}

void FighterEffectSpam::PlaySound(SoundIndex index) {
    if (BaseCharacter* owner = Owner()) owner->PlaySound(index);
}

// ---------------------------------------------------------------------------------------------- effects

void FighterEffectSpam::ShowPreAura() {
    SpawnItem(fxData.auraStart, false);
    PlaySound(SoundIndex::KI_CHARGE_START);
}

void FighterEffectSpam::StartAura(bool isOnGround, bool cutscene) {
    // The handle is kept so that ShowAura(false) can stop the routine.
    auraRoutine = StartCoroutine(ShowAuraCharge(isOnGround, cutscene));
}

void FighterEffectSpam::ShowAura(bool isShow, bool isOnGround, bool cutscene) {
    if (isShow) {
        StartAura(isOnGround, cutscene);
        return;
    }
    // Stopped before objectSpawn is emptied, so the routine cannot add pieces after the clean-up.
    if (auraRoutine.IsRunning()) StopCoroutine(auraRoutine);
    auraRoutine = {};
    // The loop fades out through the fighter's sound handle (over AudioHandle::SMOOTH_STOP_SECONDS).
    if (BaseCharacter* owner = Owner()) {
        if (AudioHandle* a = owner->audioHandle.Get()) {
            a->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
        } else {
            owner->StopSound(SoundIndex::KI_CHARGE_LOOP);
        }
    }
    DespawnPrefabs(objectSpawn);
}

engine::Routine FighterEffectSpam::ShowAuraCharge(bool isOnGround, bool cutscene) {
    const FighterEffectItem& back = fxData.auraBackPrefab;
    // A cutscene swaps only the back prefab; the offset still comes from auraBackPrefab.
    const std::string& backPrefab = cutscene ? fxData.auraCutScenePrefab.prefab : back.prefab;
    if (engine::Transform* t = SpawnItem(backPrefab, back.offset, true)) objectSpawn.push_back(t);
    PlaySound(SoundIndex::KI_CHARGE_LOOP);
    if (engine::Transform* t = SpawnItem(fxData.auraPrefab, true)) objectSpawn.push_back(t);
    if (isOnGround) {
        // The rings do not follow the fighter; they stay on the ground where they were spawned.
        for (const FighterEffectItem* ring : {&fxData.chargeKiGround1Prefab, &fxData.chargeKiGround2Prefab})
            if (engine::Transform* t = SpawnPrefabAt(ring->prefab, CalculatorSpawnPosition(ring->offset)))
                objectSpawn.push_back(t);
    }
    // All spawning is done before this wait.
    co_await engine::WaitFrames(1);
}

void FighterEffectSpam::ShowPowerUp(bool show) {
    if (show) {
        PlaySound(SoundIndex::TRANSFORM_PRE);
        // _tempFX is shared with ShowSpecialComboFX, so showing either effect replaces the other,
        // and hiding either returns whichever is held.
        Hold(SpawnItem(fxData.powerUpAura, true));
        return;
    }
    if (engine::Transform* held = _tempFX.Get()) DespawnPrefab(held);
    _tempFX.Reset();
}

void FighterEffectSpam::ShowTranformFx() {
    PlaySound(SoundIndex::KI_CHARGE_START);
    SpawnItem(fxData.tranformAuraFx, true);
}

engine::Routine FighterEffectSpam::IntroTranformPre() {
    PlaySound(SoundIndex::TRANSFORM_PRE);
    engine::Transform* t = SpawnItem(fxData.introPowerUpFx, true);
    // Returned by the pool's clock, so a fighter switched off meanwhile does not strand the burst.
    Despawn(t, INTRO_POWER_UP_TIME);
    co_await engine::WaitSeconds(INTRO_POWER_UP_TIME);
}

void FighterEffectSpam::ShowSpecialComboFX(bool show) {
    if (show) {
        Hold(SpawnItem(fxData.SpecialComboMoveFXPrefab, true));
        return;
    }
    if (engine::Transform* held = _tempFX.Get()) DespawnPrefab(held);
    _tempFX.Reset();
}

void FighterEffectSpam::ShowDashFx() {
    engine::Transform* t = SpawnItem(fxData.DashPrefab, false);
    // Taking the body's whole scale mirrors the dash with the fighter.
    if (t && _trans) t->localScale = _trans->localScale;
}

void FighterEffectSpam::ShowFusionFx() {
    SpawnItem(fxData.fusionFx, false);
}

void FighterEffectSpam::SpawnJumpFX() {
    PlaySound(SoundIndex::JUMP);
    SpawnPrefabAt(fxData.jumpFXPrefab.prefab, CalculatorSpawnPosition(fxData.jumpFXPrefab.offset));
}

void FighterEffectSpam::SpawnMoveFX(bool isFlip) {
    engine::Transform* t =
        SpawnPrefabAt(fxData.moveFXPrefab.prefab, CalculatorSpawnPosition(fxData.moveFXPrefab.offset));
    if (!t) return;
    // Pooled copies are reused, so the flag is written every time.
    ForEachInTree(*t, [isFlip](engine::GameObject& g) {
        if (auto* s = g.GetComponent<engine::SpriteRenderer>()) s->flipX = isFlip;
    });
}

void FighterEffectSpam::SpawnSmokeFX() {
    SpawnPrefabAt(fxData.smokeFXPrefab.prefab, CalculatorSpawnPosition(fxData.smokeFXPrefab.offset));
}

void FighterEffectSpam::SpawnGroundSmashFX() {
    // Uses the unmirrored placement, so the offset means the same for both facings.
    SpawnPrefabAt(fxData.groundSmash.prefab, CalculatorSpawnPosition2(fxData.groundSmash.offset));
}

void FighterEffectSpam::SpawnBlockFX(engine::Vector3 position) {
    SpawnPrefabAt(fxData.blockFxPrefab.prefab, position);
}

void FighterEffectSpam::ActiveSuperAuraFX() {
    if (_superAura.Get()) return; // it stays for good; a second event must not stack another
    const std::string& prefab = fxData.superAuraFx.prefab;
    // This effect is instantiated outside the pool and skips Available, so it checks for empty and
    // known missing names itself.
    if (prefab.empty() || _missing.count(prefab)) return;
    engine::GameObject* g = engine::Templates::Instantiate(prefab);
    if (!g) {
        _missing.insert(prefab);
        return;
    }
    engine::Transform& t = g->transform();
    // Position and rotation are set in world terms before parenting. As a child of the body the
    // aura then moves with it and needs no RotateFollow.
    t.SetPosition(CalculatorSpawnPosition(fxData.superAuraFx.offset));
    if (_tmpTrans) t.SetRotation(_tmpTrans->rotation());
    if (_trans) t.SetParent(_trans, true);
    Tint(*g);
    _superAura = g;
}

// A template's energyColor lasts only until RefreshEnergyColor finds fighter data.
void FighterEffectSpam::DeclareFields(engine::FieldBuilder<FighterEffectSpam>& fields) {
    fields.Field("ghostPrefab", &FighterEffectSpam::ghostPrefab)
        .Field("energyColor", &FighterEffectSpam::energyColor);
}

} // namespace vaeloria
