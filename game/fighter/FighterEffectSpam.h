#pragma once
// A fighter's effect spawner. Places the effects of the fighter's actions relative to it through the effect
// point, a child of the mirrored sprite root: an offset (10, 0, 0) lies in front of the fighter whichever way
// it faces. Effects come from the battle's pool "InGameEffect"; every effect taken through this spawner wears
// the fighter's energy colour on the parts its art marks (HSVFX::fighterColor).
//
// States call the named operations (ShowAura, ShowDashFx, SpawnJumpFX, ...); skills and states use
// SpawnPrefab / SpawnParticle and the despawns for their own pieces. The animation-event entries
// (CutSceneAuraShow, IntroTranformPre, ActiveSuperAuraFX, ...) are also callable by name from clips.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "game/data/CharacterInfo.h"

namespace engine {
class Pool;
}

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class AudioHandle;
class BaseCharacter;

class FighterEffectSpam : public engine::Component {
public:
    // The fields templates may set (FighterEffectSpam.cpp).
    static void DeclareFields(engine::FieldBuilder<FighterEffectSpam>& fields);
    static constexpr const char* POOL_NAME = "InGameEffect";
    static constexpr const char* EFFECT_POINT_NAME = "effectPoint";
    static constexpr int GHOST_PRELOAD = 10;

    engine::Transform* _trans = nullptr;    // the sprite root (mirrored for facing)
    engine::Transform* _tmpTrans = nullptr; // the effect point under it
    engine::Ref<AudioHandle> audioHandle;   // the fighter's; sounds are played through the fighter
    std::string ghostPrefab = "Effects/after_image";
    engine::Pool* effectPool = nullptr;
    std::vector<engine::Ref<engine::Transform>> objectSpawn; // the aura objects shown now
    EffectNormalData fxData;
    engine::RoutineHandle auraRoutine;
    engine::Ref<engine::Transform> _tempFX; // the one held effect (power-up aura, special-combo streak)
    // Multiplied into the marked parts of every effect spawned here. Read from the fighter's definition
    // (`outlineColor`) by InitFX and ReloadFX; SetEnergyColor overrides it.
    engine::Color energyColor = engine::Color::White();

    FighterEffectSpam();

    // --- set-up and pool
    void InitFX(const EffectNormalData& data);
    void ReloadFX(const EffectNormalData& data);
    void SetEnergyColor(engine::Color color) { energyColor = color; }
    // Registers `prefab` in the pool with `preloadAmount` parked copies unless it is registered already.
    // `limitAmount` is accepted for the data's sake; the pool never culls.
    void AddPoolPrefab(const std::string& prefab, int preloadAmount, int limitAmount = 0);
    void AddNewPrefab(const std::string& prefab, int preloadAmount = 1, int limitAmount = 0) {
        AddPoolPrefab(prefab, preloadAmount, limitAmount);
    }

    // --- plain spawns and returns
    // A copy at the template's own position, tinted. Null for an empty name or a template that is not in
    // the data (logged once per name).
    engine::Transform* SpawnPrefab(const std::string& prefab);
    // A copy at a world position (hit sparks: HitData::hitFx at the contact point).
    engine::Transform* SpawnPrefabAt(const std::string& prefab, engine::Vector3 worldPosition,
                                     float rotationDeg = 0);
    // A state's particle: at its offset, facing plus its zAngle; returned after `autoDestroyTime` seconds
    // when isAutoDestroy (the template's own AutoDestroyFX also returns it).
    engine::Transform* SpawnParticle(const ParticleEffect& fx, float autoDestroyTime = 2.0f);
    void DespawnPrefab(engine::Transform* t);
    void Despawn(engine::Transform* t, float time);
    void DespawnPrefabs(std::vector<engine::Ref<engine::Transform>>& list);

    // --- placement
    engine::Vector3 CalculatorSpawnPosition(engine::Vector3 offset);  // mirrored with the facing
    engine::Vector3 CalculatorSpawnPosition2(engine::Vector3 offset); // sprite root + offset, unmirrored

    // --- effects
    void ShowPreAura();
    void ShowAura(bool isShow, bool isOnGround = true, bool cutscene = false);
    void CutSceneAuraShow() { StartAura(false, true); }
    void CutSceneAuraShow2() { StartAura(false, false); }
    void IntroShowAura() { StartAura(true, false); }
    void CutSceneAuraEnd() { ShowAura(false); }
    void IntroAuraEnd() { ShowAura(false); }
    void ShowPowerUp(bool show);
    void ShowTranformPre(bool show) { ShowPowerUp(show); }
    void ShowTranformFx();
    engine::Routine IntroTranformPre();
    void ShowSpecialComboFX(bool show);
    void ShowDashFx();
    void ShowFusionFx();
    void SpawnJumpFX();
    void SpawnMoveFX(bool isFlip);
    void SpawnSmokeFX();
    void SpawnGroundSmashFX();
    void SpawnBlockFX(engine::Vector3 position);
    void ActiveSuperAuraFX();

    // The aura routine: back aura, loop sound, front aura, ground rings when on the ground.
    engine::Routine ShowAuraCharge(bool isOnGround, bool cutscene);

private:
    BaseCharacter* Owner();
    engine::Pool& Pool();
    void CreateTmpObj();
    void RefreshEnergyColor();
    bool Available(const std::string& prefab);
    void Tint(engine::GameObject& effect);
    void Face(engine::Transform& effect);
    void FollowFighter(engine::Transform& effect, engine::Vector3 offset);
    // Spawn at an item's offset, facing; optionally following.
    engine::Transform* SpawnItem(const FighterEffectItem& item, bool follow);
    engine::Transform* SpawnItem(const std::string& prefab, engine::Vector3 offset, bool follow);
    void Hold(engine::Transform* effect);
    void StartAura(bool isOnGround, bool cutscene);
    void PlaySound(SoundIndex index);

    std::unordered_set<std::string> _missing; // names already reported
    engine::Ref<engine::GameObject> _superAura;
};

} // namespace vaeloria
