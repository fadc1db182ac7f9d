#include "game/data/AssetValidator.h"

#include "game/data/StageValidator.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/AssetStore.h"
#include "game/data/AnimationIndex.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/data/ConfigDataManager.h"

namespace vaeloria {

namespace {

constexpr int MAX_AI_LEVEL = 15;
constexpr int PUSH_TYPE_COUNT = 12; // NONE .. FAR_HIT
constexpr int GAME_MODE_COUNT = 5;  // VERSUS .. TRAINING

// Folders whose files are authored after the data.
bool IsLaterAuthored(const std::string& path) {
    for (const char* prefix : {"Effects/", "Skills/", "Map/", "Animator/", "sounds/", "sprites/"})
        if (path.rfind(prefix, 0) == 0) return true;
    return false;
}

bool ValidDamageType(int v) {
    for (int ok : {0, 1, 2, 3, 4, 6, 10, 12, 20})
        if (v == ok) return true;
    return false;
}
bool ValidSound(int v) {
    return v >= 0 && v <= 34 && v != 13;
}
bool ValidPush(int v) {
    return v >= 0 && v < PUSH_TYPE_COUNT;
}
bool ValidDirection(int v) {
    return v >= -1 && v <= 7;
}

class Checker {
public:
    AssetReport report;

    void Error(const std::string& where, const std::string& what) {
        report.dataErrors.push_back(where + ": " + what);
    }

    // A file the data refers to. Missing files in the later-authored folders are listed once each.
    void File(const std::string& path, const std::string& where) {
        if (!engine::AssetStore::IsSafePath(path)) return Error(where, "unsafe asset path '" + path + "'");
        if (engine::AssetStore::Exists(path)) return;
        if (!IsLaterAuthored(path)) return Error(where, "missing file '" + path + "'");
        if (_listed.insert(path).second)
            report.notAuthored.push_back(path + " (first referred by " + where + ")");
    }
    // A template reference: "Effects/..", "Skills/.." or "Map/..", stored as a JSON file.
    void Template(const std::string& path, const std::string& where, bool mayBeEmpty = false) {
        if (path.empty()) {
            if (!mayBeEmpty) Error(where, "empty template path");
            return;
        }
        if (path.rfind("Effects/", 0) != 0 && path.rfind("Skills/", 0) != 0 && path.rfind("Map/", 0) != 0)
            return Error(where, "template '" + path + "' is not under Effects/, Skills/ or Map/");
        File(path + ".json", where);
    }

private:
    std::set<std::string> _listed;
};

void CheckAnimator(Checker& c, const std::string& asset, const std::string& where) {
    const std::string path = "Animator/" + asset + ".json";
    c.File(path, where + "/config_asset");
    if (!engine::AssetStore::Exists(path)) return;
    auto doc = engine::AssetStore::LoadJson(path);
    if (!doc || !doc->is_object() || !doc->contains("clips"))
        return c.Error(path, "expected an object with \"clips\"");
    // Clips are listed by name, as an array of {"name": ...} or an object keyed by name.
    std::set<std::string> names;
    const auto& clips = (*doc)["clips"];
    if (clips.is_object()) {
        for (auto it = clips.begin(); it != clips.end(); ++it)
            names.insert(it.key());
    } else if (clips.is_array()) {
        for (const auto& clip : clips)
            if (clip.is_object() && clip.contains("name") && clip["name"].is_string())
                names.insert(clip["name"].get<std::string>());
    }
    for (const auto& n : names)
        if (!AnimationIndex::IsClipName(n)) c.Error(path, "clip '" + n + "' is not a fighter clip name");
    for (auto n : AnimationIndex::CLIP_NAMES)
        if (!names.count(std::string(n))) c.Error(path, "no clip '" + std::string(n) + "'");
}

void CheckDefinition(Checker& c, const CharacterInfo& info, const std::string& file, const ConfigPush& push) {
    auto at = [&](const std::string& field) { return file + ": " + field; };
    // The hit entries the fighter's states and skills select.
    std::vector<HitDataIndexName> needed;
    for (int i = int(HitDataIndexName::ATK_COMBO_1); i <= int(HitDataIndexName::KI_BEAM_END); ++i)
        needed.push_back(HitDataIndexName(i));
    if (info.counterStateData.size() > 1) needed.push_back(HitDataIndexName::COUNTER_ATK_1);
    if (info.SpecialSkillType == SpecialSkillType::Normal) {
        needed.push_back(HitDataIndexName::SPECIAL_SKILL_NORMAL);
        needed.push_back(HitDataIndexName::SPECIAL_SKILL_END);
    } else if (info.SpecialSkillType == SpecialSkillType::Combo) {
        needed.push_back(HitDataIndexName::SPECIAL_COMBO_0);
        needed.push_back(HitDataIndexName::SPECIAL_COMBO_END);
        needed.push_back(HitDataIndexName::SPECIAL_SKILL_END); // the finisher's shot ends with it
    } else if (int(info.SpecialSkillType) != 0) {
        c.Error(at("/SpecialSkillType"),
                "unknown special type " + std::to_string(int(info.SpecialSkillType)));
    }
    std::set<int> have;
    std::set<int> soundsPlayed;
    for (size_t i = 0; i < info.hitDataList.size(); ++i) {
        const HitData& h = info.hitDataList[i];
        const std::string w = "/hitDataList/" + std::to_string(i);
        if (int(h.index) < 1 || int(h.index) > 20) c.Error(at(w + "/index"), "unknown hit index");
        if (!have.insert(int(h.index)).second) c.Error(at(w + "/index"), "hit index listed twice");
        if (int(h.hitType) < 0 || int(h.hitType) > 2) c.Error(at(w + "/hitType"), "unknown hit type");
        if (int(h.hitAnimation) < 0 || int(h.hitAnimation) > 3)
            c.Error(at(w + "/hitAnimation"), "unknown animation");
        if (!ValidDamageType(int(h.damageType))) c.Error(at(w + "/damageType"), "unknown damage type");
        if (!ValidPush(int(h.pushType))) c.Error(at(w + "/pushType"), "unknown push type");
        if (!ValidSound(int(h.hitSound))) c.Error(at(w + "/hitSound"), "unknown sound");
        if (h.hitSound != SoundIndex::None) soundsPlayed.insert(int(h.hitSound));
        c.Template(h.hitFx, at(w + "/hitFx"), /*mayBeEmpty=*/true);
    }
    for (auto idx : needed)
        if (!have.count(int(idx)))
            c.Error(at("/hitDataList"), "no hit entry with index " + std::to_string(int(idx)));

    for (size_t i = 0; i < info.atkData.size(); ++i) {
        const auto& a = info.atkData[i];
        const std::string w = "/atkData/" + std::to_string(i);
        if (a.endTime <= 0) c.Error(at(w + "/endTime"), "must be positive");
        if (!ValidPush(int(a.pushType))) c.Error(at(w + "/pushType"), "unknown push type");
        if (!ValidDirection(int(a.dashDirection))) c.Error(at(w + "/dashDirection"), "unknown direction");
        if (!ValidSound(int(a.atkSound))) c.Error(at(w + "/atkSound"), "unknown sound");
        if (a.atkSound != SoundIndex::None) soundsPlayed.insert(int(a.atkSound));
    }
    if (info.superAtkData.atkSound != SoundIndex::None) soundsPlayed.insert(int(info.superAtkData.atkSound));
    for (size_t i = 0; i < info.counterStateData.size(); ++i) {
        const auto& s = info.counterStateData[i];
        const std::string w = "/counterStateData/" + std::to_string(i);
        if (!ValidPush(int(s.MoveType))) c.Error(at(w + "/MoveType"), "unknown push type");
        for (size_t k = 0; k < s.projectile.size(); ++k)
            c.Template(s.projectile[k].prefab, at(w + "/projectile/" + std::to_string(k) + "/prefab"));
        for (size_t k = 0; k < s.particleFx.size(); ++k)
            c.Template(s.particleFx[k].prefab, at(w + "/particleFx/" + std::to_string(k) + "/prefab"));
    }
    // Push rows named by the definition.
    auto pushRow = [&](PushType t, const std::string& w) {
        if (ValidPush(int(t)) && !push.GetRecord(int64_t(t)))
            c.Error(at(w), "no ConfigPush row for push type " + std::to_string(int(t)));
    };
    for (size_t i = 0; i < info.atkData.size(); ++i)
        pushRow(info.atkData[i].pushType, "/atkData/" + std::to_string(i));
    for (size_t i = 0; i < info.hitDataList.size(); ++i)
        pushRow(info.hitDataList[i].pushType, "/hitDataList/" + std::to_string(i));

    // Sounds: every sound the data plays has an entry; every clip exists.
    std::set<int> soundEntries;
    for (size_t i = 0; i < info.soundData.size(); ++i) {
        const auto& s = info.soundData[i];
        const std::string w = "/soundData/" + std::to_string(i);
        if (!ValidSound(int(s.soundIndex))) c.Error(at(w + "/soundIndex"), "unknown sound");
        soundEntries.insert(int(s.soundIndex));
        if (s.clip.rfind("sounds/", 0) != 0)
            c.Error(at(w + "/clip"), "clip '" + s.clip + "' is not under sounds/");
        else
            c.File(s.clip, at(w + "/clip"));
    }
    for (int s : soundsPlayed)
        if (!soundEntries.count(s)) c.Error(at("/soundData"), "no entry for sound " + std::to_string(s));

    // Skills and effects.
    c.Template(info.kiBlastData.projectile.prefab, at("/kiBlastData/projectile/prefab"));
    c.Template(info.kiBlastData.particleFx.prefab, at("/kiBlastData/particleFx/prefab"));
    c.Template(info.kiBeamData.projectile.prefab, at("/kiBeamData/projectile/prefab"));
    for (size_t k = 0; k < info.kiBeamData.prepareFx.size(); ++k)
        c.Template(info.kiBeamData.prepareFx[k].prefab,
                   at("/kiBeamData/prepareFx/" + std::to_string(k) + "/prefab"));
    c.Template(info.superAtkData.projectile.prefab, at("/superAtkData/projectile/prefab"), true);
    if (info.SpecialSkillType == SpecialSkillType::Normal) {
        const auto& d = info.specialSkillData;
        if (d.projectile.empty())
            c.Error(at("/specialSkillData/projectile"), "a special skill needs a projectile");
        if (d.endTime <= 0) c.Error(at("/specialSkillData/endTime"), "must be positive");
        for (size_t k = 0; k < d.projectile.size(); ++k)
            c.Template(d.projectile[k].prefab,
                       at("/specialSkillData/projectile/" + std::to_string(k) + "/prefab"));
        for (size_t k = 0; k < d.prepareFx.size(); ++k)
            c.Template(d.prepareFx[k].prefab,
                       at("/specialSkillData/prepareFx/" + std::to_string(k) + "/prefab"));
    }
    if (info.SpecialSkillType == SpecialSkillType::Combo) {
        const auto& d = info.specialComboSkillData;
        if (info.SpecialComboBeginData.combo0Time <= 0)
            c.Error(at("/SpecialComboBeginData/combo0Time"), "must be positive");
        c.Template(d.projectile.prefab, at("/specialComboSkillData/projectile/prefab"));
        for (size_t k = 0; k < d.prepareFx.size(); ++k)
            c.Template(d.prepareFx[k].prefab,
                       at("/specialComboSkillData/prepareFx/" + std::to_string(k) + "/prefab"));
    }
    const auto& e = info.effectData;
    const std::pair<const char*, const FighterEffectItem*> items[] = {
        {"auraStart", &e.auraStart},
        {"auraPrefab", &e.auraPrefab},
        {"auraBackPrefab", &e.auraBackPrefab},
        {"auraCutScenePrefab", &e.auraCutScenePrefab},
        {"chargeKiGround1Prefab", &e.chargeKiGround1Prefab},
        {"chargeKiGround2Prefab", &e.chargeKiGround2Prefab},
        {"introPowerUpFx", &e.introPowerUpFx},
        {"powerUpAura", &e.powerUpAura},
        {"tranformAuraFx", &e.tranformAuraFx},
        {"fusionFx", &e.fusionFx},
        {"superAuraFx", &e.superAuraFx},
        {"jumpFXPrefab", &e.jumpFXPrefab},
        {"moveFXPrefab", &e.moveFXPrefab},
        {"smokeFXPrefab", &e.smokeFXPrefab},
        {"SpecialComboMoveFXPrefab", &e.SpecialComboMoveFXPrefab},
        {"groundSmash", &e.groundSmash},
        {"blockFxPrefab", &e.blockFxPrefab},
        {"DashPrefab", &e.DashPrefab},
    };
    for (const auto& [name, item] : items)
        c.Template(item->prefab, at(std::string("/effectData/") + name + "/prefab"));
}

template <class T> std::shared_ptr<T> Load(Checker& c, const char* path) {
    std::string error;
    auto t = ConfigDataManager::LoadTable<T>(path, &error);
    if (!t) c.Error(std::string(path) + ".json", "does not load: " + error);
    return t;
}

} // namespace

AssetReport AssetValidator::Run() {
    Checker c;
    auto maps = Load<ConfigBattleMap>(c, "DataTable/ConfigBattleMap");
    auto modes = Load<ConfigGameMode>(c, "DataTable/ConfigGameMode");
    auto warriors = Load<ConfigWarrior>(c, "DataTable/ConfigWarrior");
    auto ai = Load<ConfigAI>(c, "DataTable/ConfigAI");
    auto power = Load<ConfigWarriorPower>(c, "DataTable/ConfigWarriorPower");
    auto challenges = Load<ConfigChallenges>(c, "DataTable/ConfigChallenges");
    auto bosses = Load<ConfigBoss>(c, "DataTable/ConfigBoss");
    auto push = Load<ConfigPush>(c, "DataTable/ConfigPush");
    if (!(maps && modes && warriors && ai && power && challenges && bosses && push)) return c.report;

    const std::string W = "DataTable/ConfigWarrior.json";
    auto playable = [&](int id) {
        const auto* r = warriors->GetRecord(id);
        return r && r->price_type != PriceType::COMMING_SOON;
    };

    // Stages: ids 1..n in order (chosen by list position + 1 and at random in [1, n]).
    for (int i = 0; i < maps->Count(); ++i) {
        const auto& m = maps->records[size_t(i)];
        const std::string w = "DataTable/ConfigBattleMap.json: id " + std::to_string(m.id);
        if (m.id != i + 1) c.Error(w, "row " + std::to_string(i) + " must have id " + std::to_string(i + 1));
        c.Template("Map/" + m.prefab, w + " /prefab");
        c.File(StageSpritePath(m.image), w + " /image");
        // A stage whose limits cannot hold a fighter, or whose spawns fall outside them, is a data error.
        std::string stageError;
        if (engine::AssetStore::Exists("Map/" + m.prefab + ".json") &&
            !ValidateStageTemplate("Map/" + m.prefab, stageError))
            c.Error("Map/" + m.prefab + ".json", stageError);
    }
    if (maps->Count() == 0) c.Error("DataTable/ConfigBattleMap.json", "no stages");
    for (int mode = 0; mode < GAME_MODE_COUNT; ++mode)
        if (!modes->GetRecord(mode))
            c.Error("DataTable/ConfigGameMode.json", "no row for mode " + std::to_string(mode));

    // Fighters.
    std::set<int> ids;
    std::set<std::string> assets;
    for (const auto& r : warriors->records) {
        const std::string w = W + ": id " + std::to_string(r.id);
        if (!ids.insert(r.id).second) c.Error(w, "id listed twice");
        if (r.transformId != 0 && !warriors->GetRecord(r.transformId))
            c.Error(w + " /transformId", "no fighter " + std::to_string(r.transformId));
        if (r.ai_level < 1 || r.ai_level > MAX_AI_LEVEL) c.Error(w + " /ai_level", "must be 1-15");
        for (int level : {r.ai_level, r.ai_level + 1})
            if (!power->GetRecord(level))
                c.Error(w + " /ai_level", "no ConfigWarriorPower row " + std::to_string(level));
        if (r.unlock_price < 0) c.Error(w + " /unlock_price", "must not be negative");
        c.File(AvatarSpritePath(r.avatar), w + " /avatar");
        CheckAnimator(c, r.config_asset, w);
        assets.insert(r.config_asset);
    }
    for (const auto& asset : assets) {
        const std::string file = "CharacterInfo/" + asset + ".json";
        if (!engine::AssetStore::Exists(file)) {
            c.Error(W, "config_asset '" + asset + "': missing file '" + file + "'");
            continue;
        }
        auto doc = engine::AssetStore::LoadJson(file);
        CharacterInfo info;
        std::string error;
        if (!doc) {
            c.Error(file, "malformed JSON");
        } else if (!ParseCharacterInfo(*doc, info, error)) {
            c.Error(file, error);
        } else {
            CheckDefinition(c, info, file, *push);
        }
    }

    // Ladders: ids 0..n-1 in order (walked by a counter compared with the row count).
    auto ladderId = [&](int row, int id, const std::string& w) {
        if (id != row) c.Error(w, "row " + std::to_string(row) + " must have id " + std::to_string(row));
    };
    auto level = [&](int v, const std::string& w) {
        if (v < 1 || v > MAX_AI_LEVEL) c.Error(w, "must be 1-15");
    };
    for (int i = 0; i < challenges->Count(); ++i) {
        const auto& r = challenges->records[size_t(i)];
        const std::string w = "DataTable/ConfigChallenges.json: id " + std::to_string(r.id);
        ladderId(i, r.id, w);
        if (!playable(r.player_id))
            c.Error(w + " /player_id", "no playable fighter " + std::to_string(r.player_id));
        if (!playable(r.enemy_id))
            c.Error(w + " /enemy_id", "no playable fighter " + std::to_string(r.enemy_id));
        if (!maps->GetRecord(r.map_id)) c.Error(w + " /map_id", "no stage " + std::to_string(r.map_id));
        level(r.difficult, w + " /difficult");
    }
    for (int i = 0; i < bosses->Count(); ++i) {
        const auto& r = bosses->records[size_t(i)];
        const std::string w = "DataTable/ConfigBoss.json: id " + std::to_string(r.id);
        ladderId(i, r.id, w);
        if (!playable(r.boss_id))
            c.Error(w + " /boss_id", "no playable fighter " + std::to_string(r.boss_id));
        if (r.hp <= 0) c.Error(w + " /hp", "must be positive");
        level(r.difficult, w + " /difficult");
    }

    // AI: a row for every level, in level order (the bot takes row level - 1 of the list).
    if (ai->Count() < MAX_AI_LEVEL)
        c.Error("DataTable/ConfigAI.json", "expected at least 15 rows, found " + std::to_string(ai->Count()));
    for (int i = 0; i < ai->Count(); ++i) {
        const auto& r = ai->records[size_t(i)];
        const std::string w = "DataTable/ConfigAI.json: row " + std::to_string(i);
        if (r.id != i + 1) c.Error(w + " /id", "must be " + std::to_string(i + 1) + " (rows in level order)");
        const int rates[] = {r.defend_rate,
                             r.counter_atk_rate,
                             r.counter_strong_atk_rate,
                             r.counter_counter_rate,
                             r.break_block_rate,
                             r.block_counter_rate,
                             r.melee_rate,
                             r.atk_combo_rate,
                             r.atk_strong_rate,
                             r.counter_tate,
                             r.stop_atk_rate,
                             r.dash_atk_combo_rate,
                             r.dash_atk_strong_rate,
                             r.dash_atk_counter_rate,
                             r.normal_skill_rate,
                             r.normal_skill_stop_rate,
                             r.ultimate_skill_rate,
                             r.special_skill_rate,
                             r.end_combo_with_ultimate_rate,
                             r.end_combo_with_special_rate,
                             r.counter_ultimate_skill_rate,
                             r.counter_special_skill_rate,
                             r.charge_rate,
                             r.transorm_rate,
                             r.powerup_rate};
        for (int rate : rates)
            if (rate < 0 || rate > 100) {
                c.Error(w, "a rate outside 0-100");
                break;
            }
        if (r.atk_combo_rate + r.atk_strong_rate > 100)
            c.Error(w, "atk_combo_rate + atk_strong_rate above 100");
        if (r.action_delay < 0) c.Error(w + " /action_delay", "must not be negative");
    }

    // Push: a row for every push type.
    for (int t = 0; t < PUSH_TYPE_COUNT; ++t)
        if (!push->GetRecord(t))
            c.Error("DataTable/ConfigPush.json", "no row for push type " + std::to_string(t));

    return c.report;
}

} // namespace vaeloria
