/*
 * Turns a fighter definition's JSON into a CharacterInfo and decides whether a form is complete
 * enough to use. The Read functions copy fields by key through one shared JsonFieldReader, which
 * carries the error state, so they return nothing and the outcome is tested once at the end.
 * ParseCharacterInfo wraps them and gives out a result only on full success; LoadCharacterInfo
 * adds the file access and the data rules. CheckFighterForm starts from that loaded definition and
 * follows its names to templates, sounds, animation set and rig skin, stopping at the first
 * failure.
 */
#include "game/data/CharacterInfoLoader.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigSkin.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/data/AnimationIndex.h"
#include "game/data/DataRules.h"
#include "game/data/JsonFieldReader.h"

namespace vaeloria {

namespace {
using json = nlohmann::json;
using R = JsonFieldReader;

// Shared by every skill that spawns a projectile, so a field added to Projectile is read here once
// and then becomes required in all of those places. Failures stay in r and surface at the r.ok()
// test in ParseCharacterInfo.
void ReadProjectile(R& r, const json& j, Projectile& p) {
    r.String(j, "prefab", p.prefab);
    r.Float(j, "timeCreate", p.timeCreate);
    r.Vec3(j, "offset", p.offset);
    r.Bool(j, "isAutoDestroy", p.isAutoDestroy);
}

void ReadParticle(R& r, const json& j, ParticleEffect& p) {
    r.String(j, "prefab", p.prefab);
    r.Float(j, "timeCreate", p.timeCreate);
    r.Vec3(j, "offset", p.offset);
    r.Float(j, "zAngle", p.zAngle);
    r.Bool(j, "isAutoDestroy", p.isAutoDestroy);
}

// The enumerations arrive as numbers, so renumbering one of these enums changes the meaning of
// existing definitions without any change to the files.
void ReadHit(R& r, const json& j, HitData& h) {
    r.String(j, "Name", h.Name);
    r.Enum(j, "index", h.index);
    r.Enum(j, "hitType", h.hitType);
    r.Enum(j, "hitAnimation", h.hitAnimation);
    r.Enum(j, "hitSound", h.hitSound);
    r.Enum(j, "pushType", h.pushType);
    r.Enum(j, "damageType", h.damageType);
    r.String(j, "hitFx", h.hitFx);
    r.Float(j, "pushDirection", h.pushDirection);
    r.Float(j, "stunTime", h.stunTime);
    r.Bool(j, "canCounter", h.canCounter);
    r.Bool(j, "canBreakBlock", h.canBreakBlock);
}

void ReadAtk(R& r, const json& j, AtkStateData& a) {
    r.Enum(j, "atkSound", a.atkSound);
    r.Enum(j, "pushType", a.pushType);
    r.Float(j, "endTime", a.endTime);
    r.Bool(j, "needHitEnemy", a.needHitEnemy);
    r.Bool(j, "needDash", a.needDash);
    r.Float(j, "dashTime", a.dashTime);
    r.Enum(j, "dashDirection", a.dashDirection);
    r.Bool(j, "needPush", a.needPush);
    // Still read, although no state uses the value, so definitions must go on supplying it.
    r.Enum(j, "autoPushType", a.autoPushType);
}

void ReadCounter(R& r, const json& j, CounterStateData& c) {
    r.String(j, "name", c.name);
    r.Float(j, "counterActiveEndTime", c.counterActiveEndTime);
    r.Bool(j, "needDash", c.needDash);
    r.Enum(j, "teleportDirection", c.teleportDirection);
    r.Enum(j, "MoveType", c.MoveType);
    r.Float(j, "dashTime", c.dashTime);
    // The array reader hands each element and its target to the callback, which reuses the
    // single-object reader. The callback captures r by reference, so errors inside an element land
    // in the same reader as the rest.
    r.Array(j, "projectile", c.projectile, [&](const json& e, Projectile& p) { ReadProjectile(r, e, p); });
    r.Array(j, "particleFx", c.particleFx, [&](const json& e, ParticleEffect& p) { ReadParticle(r, e, p); });
}

void ReadSound(R& r, const json& j, SoundData& s) {
    r.String(j, "Name", s.Name);
    r.Enum(j, "soundIndex", s.soundIndex);
    r.String(j, "clip", s.clip);
    // The Or variants take a missing key as normal and leave the target alone, so the value
    // already in SoundData serves as the default: a sound with only Name, soundIndex and clip
    // plays at volume 0.7, pitch 1 and without looping.
    r.FloatOr(j, "volume", s.volume);
    r.FloatOr(j, "pitch", s.pitch);
    r.BoolOr(j, "isLoop", s.isLoop);
}

void ReadEffects(R& r, const json& j, EffectNormalData& e) {
    // Every effect has the same two-field shape, so one helper reads them all and only the key and
    // target vary. The key is passed as text and the compiler cannot match it to the member, so
    // keep each pair below in step.
    auto item = [&](const char* key, FighterEffectItem& it) {
        r.Object(j, key, [&](const json& o) {
            r.String(o, "prefab", it.prefab);
            r.Vec3(o, "offset", it.offset);
        });
    };
    item("auraStart", e.auraStart);
    item("auraPrefab", e.auraPrefab);
    item("auraBackPrefab", e.auraBackPrefab);
    item("auraCutScenePrefab", e.auraCutScenePrefab);
    item("chargeKiGround1Prefab", e.chargeKiGround1Prefab);
    item("chargeKiGround2Prefab", e.chargeKiGround2Prefab);
    item("introPowerUpFx", e.introPowerUpFx);
    item("powerUpAura", e.powerUpAura);
    item("tranformAuraFx", e.tranformAuraFx);
    item("fusionFx", e.fusionFx);
    item("superAuraFx", e.superAuraFx);
    item("jumpFXPrefab", e.jumpFXPrefab);
    item("moveFXPrefab", e.moveFXPrefab);
    item("smokeFXPrefab", e.smokeFXPrefab);
    item("SpecialComboMoveFXPrefab", e.SpecialComboMoveFXPrefab);
    item("groundSmash", e.groundSmash);
    item("blockFxPrefab", e.blockFxPrefab);
    item("DashPrefab", e.DashPrefab);
}

// Reads the top-level sections one after another into c. There is no early return between them, so
// c may be partly filled when something fails; that is why the caller passes a scratch object and
// not its own output.
void ReadAll(R& r, const json& j, CharacterInfo& c) {
    r.Color(j, "outlineColor", c.outlineColor);
    r.Object(j, "introData", [&](const json& o) {
        r.Float(o, "intro_time", c.introData.intro_time);
        r.Float(o, "shadow_active_time", c.introData.shadow_active_time);
    });
    r.Object(j, "kiBlastData", [&](const json& o) {
        r.Object(o, "projectile", [&](const json& p) { ReadProjectile(r, p, c.kiBlastData.projectile); });
        r.Object(o, "particleFx", [&](const json& p) { ReadParticle(r, p, c.kiBlastData.particleFx); });
        r.Float(o, "endTime", c.kiBlastData.endTime);
        r.Float(o, "kiCost", c.kiBlastData.kiCost);
    });
    r.Object(j, "kiBeamData", [&](const json& o) {
        auto& d = c.kiBeamData;
        r.Object(o, "projectile", [&](const json& p) { ReadProjectile(r, p, d.projectile); });
        r.Array(o, "prepareFx", d.prepareFx,
                [&](const json& e, ParticleEffect& p) { ReadParticle(r, e, p); });
        r.Bool(o, "focus", d.focus);
        r.Float(o, "endTime", d.endTime);
        r.Float(o, "chargeEnergyTime", d.chargeEnergyTime);
        r.Float(o, "kiCost", d.kiCost);
    });
    r.Enum(j, "SpecialSkillType", c.SpecialSkillType);
    r.Object(j, "specialSkillData", [&](const json& o) {
        auto& d = c.specialSkillData;
        r.Array(o, "projectile", d.projectile,
                [&](const json& e, Projectile& p) { ReadProjectile(r, e, p); });
        r.Array(o, "prepareFx", d.prepareFx,
                [&](const json& e, ParticleEffect& p) { ReadParticle(r, e, p); });
        r.Float(o, "chargeEnergyTime", d.chargeEnergyTime);
        r.Bool(o, "needActiveSkill", d.needActiveSkill);
        r.Float(o, "activeTime", d.activeTime);
        r.Float(o, "endTime", d.endTime);
        r.Float(o, "activeDelayTime", d.activeDelayTime);
        r.Float(o, "kiCost", d.kiCost);
    });
    r.Object(j, "SpecialComboBeginData", [&](const json& o) {
        r.Bool(o, "Teleport", c.SpecialComboBeginData.Teleport);
        r.Float(o, "combo0Time", c.SpecialComboBeginData.combo0Time);
        r.Float(o, "kiCost", c.SpecialComboBeginData.kiCost);
    });
    r.Object(j, "specialComboSkillData", [&](const json& o) {
        auto& d = c.specialComboSkillData;
        r.Object(o, "projectile", [&](const json& p) { ReadProjectile(r, p, d.projectile); });
        r.Array(o, "prepareFx", d.prepareFx,
                [&](const json& e, ParticleEffect& p) { ReadParticle(r, e, p); });
        r.Float(o, "endTime", d.endTime);
    });
    r.Object(j, "superAtkData", [&](const json& o) {
        r.Enum(o, "atkSound", c.superAtkData.atkSound);
        r.Float(o, "endAtkTime", c.superAtkData.endAtkTime);
        // The projectile may be left out, and prefab then stays empty, so the super attack spawns
        // nothing. When the key is present the object is held to the full projectile shape, not a
        // partial one.
        if (R::Has(o, "projectile"))
            r.Object(o, "projectile",
                     [&](const json& p) { ReadProjectile(r, p, c.superAtkData.projectile); });
    });
    r.Object(j, "chargeEnergyData", [&](const json& o) {
        auto& d = c.chargeEnergyData;
        r.Float(o, "waitTime", d.waitTime);
        r.Float(o, "powerUpNeedKi", d.powerUpNeedKi);
        r.Float(o, "tranformNeedKi", d.tranformNeedKi);
        r.Float(o, "tranformWaitTime", d.tranformWaitTime);
        r.Float(o, "tranformEndTime", d.tranformEndTime);
        r.Bool(o, "autoEffect", d.autoEffect);
        r.Float(o, "powerupWaitTime", d.powerupWaitTime);
        r.Float(o, "powerupEndTime", d.powerupEndTime);
    });
    r.Array(j, "atkData", c.atkData, [&](const json& e, AtkStateData& a) { ReadAtk(r, e, a); });
    // Counted only while nothing has failed, since an array that could not be read would also have
    // the wrong size and the count message would hide the real cause. Three well-formed steps
    // reach this line and fail here.
    if (r.ok() && c.atkData.size() != 4) r.Fail("atkData", "expected 4 combo steps");
    r.Object(j, "counterPrepareStateData", [&](const json& o) {
        auto& d = c.counterPrepareStateData;
        r.Float(o, "counterEndTime", d.counterEndTime);
        r.Float(o, "canCounterTime", d.canCounterTime);
        r.Bool(o, "needDash", d.needDash);
        r.Enum(o, "teleportDirection", d.teleportDirection);
        r.Float(o, "dashTime", d.dashTime);
    });
    r.Array(j, "counterStateData", c.counterStateData,
            [&](const json& e, CounterStateData& s) { ReadCounter(r, e, s); });
    // Same guard as for atkData: the count is judged only after a good read. Zero or three entries
    // fail, one or two pass.
    if (r.ok() && (c.counterStateData.empty() || c.counterStateData.size() > 2))
        r.Fail("counterStateData", "expected 1 or 2 counter attacks");
    r.Object(j, "dashStateData", [&](const json& o) {
        r.Float(o, "ki_cost", c.dashStateData.ki_cost);
        r.Float(o, "distance", c.dashStateData.distance);
        r.Float(o, "Speed", c.dashStateData.Speed);
    });
    r.Object(j, "teleportStateData", [&](const json& o) {
        r.Float(o, "teleportTime", c.teleportStateData.teleportTime);
        r.Float(o, "kiCost", c.teleportStateData.kiCost);
    });
    r.Object(j, "teleportAtkStateData", [&](const json& o) {
        auto& d = c.teleportAtkStateData;
        r.Float(o, "teleportTime", d.teleportTime);
        r.Float(o, "endTime", d.endTime);
        r.Float(o, "changeTime", d.changeTime);
        r.Float(o, "kiCost", d.kiCost);
    });
    r.Array(j, "hitDataList", c.hitDataList, [&](const json& e, HitData& h) { ReadHit(r, e, h); });
    r.Array(j, "soundData", c.soundData, [&](const json& e, SoundData& s) { ReadSound(r, e, s); });
    r.Object(j, "effectData", [&](const json& o) { ReadEffects(r, o, c.effectData); });
}
} // namespace

// On failure out is left untouched and error is set; on success out is replaced as a whole and
// error is not written, so callers should go by the return value and not by an empty error.
bool ParseCharacterInfo(const nlohmann::json& doc, CharacterInfo& out, std::string& error) {
    // A library call on a value of the wrong kind throws; nothing thrown may leave a loader.
    try {
        JsonFieldReader r;
        // Filled in place of out so that a definition that fails halfway never reaches the caller.
        CharacterInfo info;
        if (!doc.is_object()) {
            // The empty key makes the message refer to the document itself. A root that is an
            // array or a number stops here, before any keyed read is tried on it.
            r.Fail("", "expected an object");
        } else {
            ReadAll(r, doc, info);
        }
        if (!r.ok()) {
            error = r.error();
            return false;
        }
        out = std::move(info);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The exception does not tell which field was being read, so the root path "/" stands in
        // and the "path: problem" form of the message is kept.
        error = std::string("/: ") + e.what();
        return false;
    }
}

// Each stage depends on the one before: the file exists, it parses, its fields have the right
// shape, its values keep the rules. Every failure returns null with the problem logged, so callers
// need not log it again.
std::shared_ptr<const CharacterInfo> LoadCharacterInfo(const std::string& config_asset) {
    const std::string file = "CharacterInfo/" + config_asset + ".json";
    // Tested before loading so that an absent file gets its own "missing" line and is not mixed up
    // with a parse failure.
    if (!engine::AssetStore::Exists(file)) {
        engine::Log::Error("[CharacterInfo] " + file + ": missing");
        return nullptr;
    }
    auto doc = engine::AssetStore::LoadJson(file);
    if (!doc) return nullptr; // AssetStore has logged the file and the parse position
    // Mutable only while it is being filled; the return converts it to a pointer to const, so
    // users of the definition cannot change it.
    auto info = std::make_shared<CharacterInfo>();
    std::string error;
    if (!ParseCharacterInfo(*doc, *info, error)) {
        engine::Log::Error("[CharacterInfo] " + file + ": " + error);
        return nullptr;
    }
    // The validator's rules for a definition: a definition that breaks one is refused, not half used.
    std::string finding;
    // Keeps the first finding and drops later ones, so a definition with five broken rules still
    // logs one line. Run the asset validator for a report over the data as a whole.
    auto first = [&](const std::string& where, const std::string& what) {
        if (finding.empty()) finding = where + ": " + what;
    };
    // Number ranges are checked on the raw document, the remaining rules on the parsed structure.
    // Both calls run regardless, and their order decides which problem is reported: a range
    // finding wins over a definition finding.
    CheckNumbers(*doc, file, first);
    CheckDefinition(*info, file, first);
    if (!finding.empty()) {
        engine::Log::Error("[CharacterInfo] " + finding);
        return nullptr;
    }
    return info;
}

// The same config_asset names the definition, the animation set and the rig skin, so all three
// must exist under that name. Cheap to read as a result: an empty string is success, any text is
// the reason for refusal.
std::string CheckFighterForm(const std::string& config_asset) {
    const std::string file = "CharacterInfo/" + config_asset + ".json";
    auto info = LoadCharacterInfo(config_asset);
    if (!info) return "fighter definition " + file + " could not be loaded";
    // Templates are really loaded, not just looked up, so a present but unusable template also
    // fails the form. Empty paths are skipped because they stand for an effect or projectile that
    // is not used.
    for (const auto& [path, field] : DefinitionTemplates(*info))
        if (!path.empty() && !engine::Templates::Preload(path))
            return "template " + path + ".json (named by " + file + " at " + field + ") could not be loaded";
    // Sounds are tested for presence only; their contents are not opened here. The index goes into
    // the message, so a missing clip in the third entry is reported at /soundData/2/clip.
    for (size_t i = 0; i < info->soundData.size(); ++i)
        if (!engine::AssetStore::Exists(info->soundData[i].clip))
            return "sound " + info->soundData[i].clip + " (named by " + file + " at /soundData/" +
                   std::to_string(i) + "/clip) is missing";
    const std::string animator = "Animator/" + config_asset + ".json";
    auto set = engine::AnimatorController::Load(config_asset);
    if (!set) return "animation set " + animator + " could not be loaded";
    // First direction of the comparison: each name in CLIP_NAMES must have a clip in the set.
    for (std::string_view clip : AnimationIndex::CLIP_NAMES)
        if (!set->FindClip(clip))
            return "animation set " + animator + " has no clip '" + std::string(clip) + "'";
    // Second direction: the set may hold no clip outside the list. A misspelt clip is normally
    // caught by the loop above, as the absence of the right name; this one catches additions.
    for (const auto& clip : set->clips())
        if (!AnimationIndex::IsClipName(clip->name))
            return "animation set " + animator + ": clip '" + clip->name + "' is not a fighter clip name";
    // Only success matters here, so the loaded skin is not kept by this function.
    if (!engine::RigSkin::Load(config_asset))
        return "rig skin Rigs/skins/" + config_asset + ".json could not be loaded";
    return {};
}

} // namespace vaeloria
