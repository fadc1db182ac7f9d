/*
 * Checks the game's data files against each other and against the assets they name, and returns
 * the findings as text instead of stopping at the first. Run loads the tables, then follows their
 * references to stages, avatars, animation sets, skins and fighter definitions, and ends with the
 * sound and music lists. One Checker is passed by reference through all the steps and gathers the
 * findings in the order they are met. Where a step cannot go on without a file, it records that
 * and returns, and the caller continues with the next item.
 */
#include "game/data/AssetValidator.h"

#include "game/data/StageValidator.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigSkin.h"
#include "engine/assets/AssetStore.h"
#include "game/data/AnimationIndex.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataRules.h"

namespace vaeloria {

namespace {

// Collects findings for one run and holds the path checks shared by the steps below.
class Checker {
public:
    AssetReport report;

    // Joins place and problem into one line, for example \"sounds/MenuSounds.json: /sounds/3/clip:
    // missing file 'sounds/a.wav'\".
    void Error(const std::string& where, const std::string& what) {
        report.dataErrors.push_back(where + ": " + what);
    }
    // Adapts Error to the callback that the shared data rules take. The callback captures this
    // Checker by pointer, so it must not outlive it.
    FindingSink Sink() {
        return [this](const std::string& where, const std::string& what) { Error(where, what); };
    }

    // A file the data refers to: it must be a safe asset path to a file that exists.
    void File(const std::string& path, const std::string& where) {
        // The path is judged before the disk is asked, and the return keeps a refused path from
        // also being reported as missing.
        if (!engine::AssetStore::IsSafePath(path)) return Error(where, "unsafe asset path '" + path + "'");
        if (!engine::AssetStore::Exists(path)) Error(where, "missing file '" + path + "'");
    }
    // A template reference: "Effects/..", "Skills/.." or "Map/..", stored as a JSON file.
    void Template(const std::string& path, const std::string& where, bool mayBeEmpty = false) {
        // An empty path ends the check either way; mayBeEmpty only decides whether it counts as a
        // finding.
        if (path.empty()) {
            if (!mayBeEmpty) Error(where, "empty template path");
            return;
        }
        // rfind with position 0 matches only at the start: \"Map/Dojo\" passes and is looked up as
        // \"Map/Dojo.json\", while \"Old/Map/Dojo\" is refused.
        if (path.rfind("Effects/", 0) != 0 && path.rfind("Skills/", 0) != 0 && path.rfind("Map/", 0) != 0)
            return Error(where, "template '" + path + "' is not under Effects/, Skills/ or Map/");
        File(path + ".json", where);
    }
};

void CheckAnimator(Checker& c, const std::string& asset, const std::string& where) {
    const std::string path = "Animator/" + asset + ".json";
    c.File(path, where + "/config_asset");
    // File has already reported a missing file, so this leaves quietly instead of adding a second
    // finding.
    if (!engine::AssetStore::Exists(path)) return;
    auto doc = engine::AssetStore::LoadJson(path);
    if (!doc || !doc->is_object() || !doc->contains("clips"))
        return c.Error(path, "expected an object with \"clips\"");
    // The loaded controller is thrown away; only whether the loader accepts the document matters
    // here.
    if (!engine::AnimatorController::FromJson(*doc, path))
        return c.Error(path, "refused by the animation set loader (the log has the field)");
    // Clips are listed by name, as an array of {"name": ...} or an object keyed by name.
    std::set<std::string> names;
    // This refers into doc, which has to stay alive while the names are collected. Array entries
    // without a text name are skipped, so a clip listed that way shows up below as missing.
    const auto& clips = (*doc)["clips"];
    if (clips.is_object()) {
        for (auto it = clips.begin(); it != clips.end(); ++it)
            names.insert(it.key());
    } else if (clips.is_array()) {
        for (const auto& clip : clips)
            if (clip.is_object() && clip.contains("name") && clip["name"].is_string())
                names.insert(clip["name"].get<std::string>());
    }
    // The two loops compare in both directions: first names the set has but fighters do not use,
    // then names fighters need but the set lacks.
    for (const auto& n : names)
        if (!AnimationIndex::IsClipName(n)) c.Error(path, "clip '" + n + "' is not a fighter clip name");
    for (auto n : AnimationIndex::CLIP_NAMES)
        if (!names.count(std::string(n))) c.Error(path, "no clip '" + std::string(n) + "'");
}

// A fighter's skin and the rig it names, through the real loaders (uncached, so each run reads the files).
void CheckSkin(Checker& c, const std::string& asset, const std::string& where) {
    const std::string path = "Rigs/skins/" + asset + ".json";
    c.File(path, where + " /config_asset");
    if (!engine::AssetStore::Exists(path)) return;
    auto doc = engine::AssetStore::LoadJson(path);
    if (!doc) return c.Error(path, "does not load");
    if (!doc->is_object() || !doc->contains("rig") || !(*doc)["rig"].is_string())
        return c.Error(path + ": /rig", "expected the rig's name");
    const std::string rigName = (*doc)["rig"].get<std::string>();
    const std::string rigPath = "Rigs/" + rigName + ".json";
    // The rig's name comes from the skin file, so the path built from it is tested before it is
    // looked up.
    if (!engine::AssetStore::IsSafePath(rigPath) || !engine::AssetStore::Exists(rigPath))
        return c.Error(path + ": /rig", "no rig '" + rigName + "'");
    auto rigDoc = engine::AssetStore::LoadJson(rigPath);
    // A rig file that does not load and one the loader refuses both end as null and share the
    // finding below. The skin loader takes the finished rig, so the rig has to be built first.
    std::shared_ptr<engine::Rig> rig = rigDoc ? engine::Rig::FromJson(*rigDoc, rigPath) : nullptr;
    if (!rig) return c.Error(rigPath, "refused by the rig loader (the log has the field)");
    if (!engine::RigSkin::FromJson(*doc, path, rig))
        c.Error(path, "refused by the skin loader (the log has the field)");
}

// What a definition refers to: push rows, sound clips and templates, each present.
void CheckDefinitionFiles(Checker& c, const CharacterInfo& info, const std::string& file,
                          const ConfigPush& push) {
    auto at = [&](const std::string& field) { return file + ": " + field; };
    // Only types from 0 up to, but not including, PUSH_TYPE_COUNT are looked up; other values pass
    // without a finding here.
    auto pushRow = [&](PushType t, const std::string& w) {
        if (int(t) >= 0 && int(t) < PUSH_TYPE_COUNT && !push.GetRecord(int64_t(t)))
            c.Error(at(w), "no ConfigPush row for push type " + std::to_string(int(t)));
    };
    for (size_t i = 0; i < info.atkData.size(); ++i)
        pushRow(info.atkData[i].pushType, "/atkData/" + std::to_string(i));
    for (size_t i = 0; i < info.hitDataList.size(); ++i)
        pushRow(info.hitDataList[i].pushType, "/hitDataList/" + std::to_string(i));
    // Only clips that start with \"sounds/\" are treated as files; any other text, including an
    // empty one, is passed over.
    for (size_t i = 0; i < info.soundData.size(); ++i)
        if (info.soundData[i].clip.rfind("sounds/", 0) == 0)
            c.File(info.soundData[i].clip, at("/soundData/" + std::to_string(i) + "/clip"));
    // Each pair holds a template path and the field it came from, so the finding can point to that
    // field. Empty paths are skipped as unset references.
    for (const auto& [path, field] : DefinitionTemplates(info))
        if (!path.empty()) c.File(path + ".json", at(field));
}

// A sound or music list: rows with an index and a clip that exists; levels within their ranges.
void SoundList(Checker& c, const std::string& file, const char* key) {
    auto doc = engine::AssetStore::LoadJson(file);
    if (!doc) return c.Error(file, "does not load");
    CheckNumbers(*doc, file, c.Sink());
    // For a document that is not an object, rows is only a placeholder. The test below checks the
    // document's kind and the end position before it looks at rows, and that order must stay.
    auto rows = doc->is_object() ? doc->find(key) : doc->end();
    if (!doc->is_object() || rows == doc->end() || !rows->is_array())
        return c.Error(file, std::string("expected an object with a \"") + key + "\" array");
    // Indices are compared in their JSON text form, quotes included, so the number 5 and the
    // string \"5\" count as different while two rows with 5 are reported as listed twice.
    std::set<std::string> indices;
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        const std::string w = file + ": /" + key + "/" + std::to_string(i);
        if (!row.is_object()) {
            c.Error(w, "expected an object");
            continue;
        }
        auto index = row.find("index");
        if (index == row.end() || !(index->is_string() || index->is_number_integer()))
            c.Error(w + "/index", "expected a sound name or number");
        else if (!indices.insert(index->dump()).second)
            c.Error(w + "/index", "listed twice");
        // The clip is checked even when the index was wrong, so one row can give both findings in
        // a single run.
        auto clip = row.find("clip");
        if (clip == row.end() || !clip->is_string())
            c.Error(w + "/clip", "expected a clip path");
        else
            c.File(clip->get<std::string>(), w + "/clip");
    }
}

// Returns null after recording the loader's message; the caller decides whether it can continue
// without the table.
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
    // The test comes after all eight loads, so one run names every table that fails. Past this
    // point the table pointers can be used without null checks.
    if (!(maps && modes && warriors && ai && power && challenges && bosses && push)) return c.report;

    // The tables are read again as plain JSON because the number check works on the document, not
    // on the typed records. A document that does not load here is skipped.
    for (const char* table : {"DataTable/ConfigBattleMap", "DataTable/ConfigGameMode",
                              "DataTable/ConfigWarrior", "DataTable/ConfigAI", "DataTable/ConfigWarriorPower",
                              "DataTable/ConfigChallenges", "DataTable/ConfigBoss", "DataTable/ConfigPush"})
        if (auto doc = engine::AssetStore::LoadJson(std::string(table) + ".json"))
            CheckNumbers(*doc, std::string(table) + ".json", c.Sink());
    // The rules get plain pointers; the shared pointers above keep the tables alive during the
    // call.
    CheckTables({maps.get(), modes.get(), warriors.get(), ai.get(), power.get(), challenges.get(),
                 bosses.get(), push.get()},
                c.Sink());

    // Stages: each template present and able to hold the fight.
    for (const auto& m : maps->records) {
        const std::string w = "DataTable/ConfigBattleMap.json: id " + std::to_string(m.id);
        // A map row without a prefab is skipped whole, so its image is not checked either.
        if (m.prefab.empty()) continue;
        c.Template("Map/" + m.prefab, w + " /prefab");
        c.File(StageSpritePath(m.image), w + " /image");
        std::string stageError;
        // The existence test comes first so that a missing template, already reported above, does
        // not get a second finding from the stage validator.
        if (engine::AssetStore::Exists("Map/" + m.prefab + ".json") &&
            !ValidateStageTemplate("Map/" + m.prefab, stageError))
            c.Error("Map/" + m.prefab + ".json", stageError);
    }

    // Fighters: avatar, animation set and definition of every form.
    const std::string W = "DataTable/ConfigWarrior.json";
    // Rows may share a config_asset; the set makes each fighter definition be checked once, in
    // name order, while avatar, animation set and skin are checked for each row.
    std::set<std::string> assets;
    for (const auto& r : warriors->records) {
        const std::string w = W + ": id " + std::to_string(r.id);
        c.File(AvatarSpritePath(r.avatar), w + " /avatar");
        // Without a usable asset name no further paths can be built, so the row ends after its
        // avatar check. The set therefore holds only names that passed the path test.
        if (r.config_asset.empty() || !engine::AssetStore::IsSafePath(r.config_asset)) continue;
        CheckAnimator(c, r.config_asset, w);
        CheckSkin(c, r.config_asset, w);
        assets.insert(r.config_asset);
    }
    for (const auto& asset : assets) {
        const std::string file = "CharacterInfo/" + asset + ".json";
        if (!engine::AssetStore::Exists(file)) {
            // The finding is placed on the warrior table, since that is where the name of the
            // absent file is written.
            c.Error(W, "config_asset '" + asset + "': missing file '" + file + "'");
            continue;
        }
        auto doc = engine::AssetStore::LoadJson(file);
        CharacterInfo info;
        std::string error;
        // Each step depends on the one before: info is filled by the parser, so the rule and file
        // checks run only once parsing has succeeded.
        if (!doc) {
            c.Error(file, "does not load");
        } else if (!ParseCharacterInfo(*doc, info, error)) {
            c.Error(file, error);
        } else {
            CheckNumbers(*doc, file, c.Sink());
            CheckDefinition(info, file, c.Sink());
            CheckDefinitionFiles(c, info, file, *push);
        }
    }

    // The last argument is the name of the array inside each file, and it differs between the two
    // lists.
    SoundList(c, "sounds/MenuSounds.json", "sounds");
    SoundList(c, "music/Music.json", "musics");

    return c.report;
}

// Runs the list check alone with a fresh Checker, without loading the tables; an empty result
// means it found nothing.
std::vector<std::string> AssetValidator::CheckSoundList(const std::string& file, const char* key) {
    Checker c;
    SoundList(c, file, key);
    return c.report.dataErrors;
}

} // namespace vaeloria
