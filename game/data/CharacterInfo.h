/*
 * Groups everything a fighter form reads into small value structs, one per state or shared record,
 * with CharacterInfo as the root that owns them all by value. ParseCharacterInfo fills the tree
 * from one JSON document, and LoadCharacterInfo hands it out as a shared pointer to const, so a
 * state's pointer into it holds only while that shared owner lives. The initialisers give a fresh
 * object defined values; for required fields the document replaces them. SpawnSkillData stands
 * apart: it is not part of the tree and is not read from JSON.
 */
#pragma once
// A fighter form's definition: for every state, the timings, costs, templates and sounds it reads.
// Plain data loaded from "CharacterInfo/<config_asset>"; read-only at run time. States keep pointers into the
// asset of the current form, never copies.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/FighterEnums.h"
#include "game/frame/GameEnums.h"

namespace vaeloria {

// One entry of hitDataList. The index field is the entry's own identifier as an enumeration,
// separate from its position in the list, so do not assume that the two agree.
struct HitData {
    std::string Name;
    HitDataIndexName index = HitDataIndexName::NONE;
    HitType hitType = HitType::NORMAL;
    HitAnimation hitAnimation = HitAnimation::NONE;
    SoundIndex hitSound = SoundIndex::None;
    PushType pushType = PushType::NONE;
    HitDamageType damageType = HitDamageType::NONE;
    std::string hitFx; // effect template path; may be empty
    float pushDirection = 0;
    float stunTime = 0;
    bool canCounter = false;
    bool canBreakBlock = false;
};

// A skill object a state spawns.
struct Projectile {
    // Written without an extension: CheckFighterForm adds ".json" when it names the template in a
    // message. An empty path means no template, and that check skips it.
    std::string prefab; // template path
    float timeCreate = 0;
    engine::Vector3 offset; // in the fighter body's local frame
    bool isAutoDestroy = false;
};

// An effect a state spawns.
struct ParticleEffect {
    std::string prefab;
    float timeCreate = 0;
    engine::Vector3 offset;
    float zAngle = 0;
    bool isAutoDestroy = false;
};

struct IntroStateData {
    float intro_time = 0;
    float shadow_active_time = 0;
};

struct KiBlastSkillData {
    Projectile projectile;
    ParticleEffect particleFx;
    float endTime = 0;
    float kiCost = 0;
};

// Unlike the ki blast, which has exactly one effect, the beam takes a list of preparation effects,
// each with its own timeCreate.
struct KiBeamSkillData {
    Projectile projectile;
    std::vector<ParticleEffect> prepareFx;
    bool focus = false;
    float endTime = 0;
    float chargeEnergyTime = 0;
    float kiCost = 0;
};

struct SpecialSkillData {
    std::vector<Projectile> projectile;
    std::vector<ParticleEffect> prepareFx;
    float chargeEnergyTime = 0;
    bool needActiveSkill = false;
    float activeTime = 0;
    float endTime = 0;
    float activeDelayTime = 0;
    float kiCost = 0;
};

struct SpecialComboBeginData {
    bool Teleport = false;
    float combo0Time = 0;
    float kiCost = 0;
};

// Has no ki cost of its own; the special combo's kiCost sits in SpecialComboBeginData.
struct SpecialComboSkillData {
    Projectile projectile;
    std::vector<ParticleEffect> prepareFx;
    float endTime = 0;
};

struct SuperATKData {
    SoundIndex atkSound = SoundIndex::None;
    float endAtkTime = 0;
    Projectile projectile; // optional: an empty template spawns nothing
};

// The "tranform" spelling is also the spelling of the JSON keys, so renaming a field here does not
// rename it in the data, and changing a key means changing every definition file.
struct ChargeEnergyData {
    float waitTime = 0;
    float powerUpNeedKi = 0;
    float tranformNeedKi = 0;
    float tranformWaitTime = 0;
    float tranformEndTime = 0;
    bool autoEffect = false;
    float powerupWaitTime = 0;
    float powerupEndTime = 0;
};

struct AtkStateData {
    SoundIndex atkSound = SoundIndex::None;
    PushType pushType = PushType::NONE;
    float endTime = 0;
    bool needHitEnemy = false;
    bool needDash = false;
    float dashTime = 0;
    Direction dashDirection = Direction::NONE;
    bool needPush = false;
    PushType autoPushType = PushType::NONE; // carried, not read
};

struct CounterPrepareStateData {
    float counterEndTime = 0;
    float canCounterTime = 0;
    bool needDash = false;
    Direction teleportDirection = Direction::NONE;
    float dashTime = 0;
};

struct CounterStateData {
    std::string name; // label, not read
    float counterActiveEndTime = 0;
    bool needDash = false;
    Direction teleportDirection = Direction::NONE;
    PushType MoveType = PushType::NONE;
    float dashTime = 0;
    std::vector<Projectile> projectile;
    std::vector<ParticleEffect> particleFx;
};

struct DashStateData {
    float ki_cost = 0;
    float distance = 0;
    float Speed = 0;
};

struct TeleportStateData {
    float teleportTime = 0;
    float kiCost = 0;
};

struct TeleportAtkStateData {
    float teleportTime = 0;
    float endTime = 0;
    float changeTime = 0;
    float kiCost = 0;
};

struct SoundData {
    std::string Name;
    SoundIndex soundIndex = SoundIndex::None;
    // Looked up in the asset store exactly as written, so unlike a template path it must carry its
    // file extension.
    std::string clip; // audio asset path
    // This value and the two below are real defaults: the loader leaves them in place when the key
    // is absent, so changing 0.7 here changes the loudness of each sound that omits its volume.
    float volume = 0.7f;
    float pitch = 1.0f;
    bool isLoop = false;
};

struct FighterEffectItem {
    std::string prefab;
    engine::Vector3 offset;
};

// Each member is read from a JSON object whose key is the member's name. A new effect needs a line
// in ReadEffects as well, or it keeps an empty template path.
struct EffectNormalData {
    FighterEffectItem auraStart, auraPrefab, auraBackPrefab, auraCutScenePrefab, chargeKiGround1Prefab,
        chargeKiGround2Prefab, introPowerUpFx, powerUpAura, tranformAuraFx, fusionFx, superAuraFx,
        jumpFXPrefab, moveFXPrefab, smokeFXPrefab, SpecialComboMoveFXPrefab, groundSmash, blockFxPrefab,
        DashPrefab;
};

// Handed by a state to a skill it spawns.
struct SpawnSkillData {
    // Filled by code at spawn time through the two-argument constructor; the default constructor
    // leaves a flat arc and an inactive skill.
    float arc_height = 0;
    bool ActiveSkill = false;
    SpawnSkillData() = default;
    SpawnSkillData(float arcHeight, bool activeSkill) : arc_height(arcHeight), ActiveSkill(activeSkill) {}
};

struct CharacterInfo {
    engine::Color outlineColor{1, 1, 1, 1};
    IntroStateData introData;
    KiBlastSkillData kiBlastData;
    KiBeamSkillData kiBeamData;
    // The type is qualified because the member has the same name, which hides the type inside the
    // struct. SpecialComboBeginData below needs the same.
    vaeloria::SpecialSkillType SpecialSkillType = vaeloria::SpecialSkillType::Normal;
    SpecialSkillData specialSkillData;
    vaeloria::SpecialComboBeginData SpecialComboBeginData;
    SpecialComboSkillData specialComboSkillData;
    SuperATKData superAtkData;
    ChargeEnergyData chargeEnergyData;
    // ParseCharacterInfo refuses any other count, so indices 0 to 3 are valid in a loaded
    // definition.
    std::vector<AtkStateData> atkData; // 4 combo steps
    CounterPrepareStateData counterPrepareStateData;
    // An empty list or a third entry is refused on load, so index 0 exists in a loaded definition,
    // but index 1 needs a size check.
    std::vector<CounterStateData> counterStateData; // 1 or 2
    DashStateData dashStateData;
    TeleportStateData teleportStateData;
    TeleportAtkStateData teleportAtkStateData;
    std::vector<HitData> hitDataList;
    std::vector<SoundData> soundData;
    EffectNormalData effectData;
};

} // namespace vaeloria
