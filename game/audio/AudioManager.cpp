/*
 * Turns JSON rows into menu sound and music entries, gives each entry its own AudioSource, and
 * plays or stops them by index. ReadRows checks the rows, LoadTables stores them as entries, and
 * BuildSources creates the sources. An entry must be in its list before BuildSources runs, because
 * one without a source stays silent. The play and stop methods search the lists for the first
 * matching entry, and currentMusic tells the stop methods which track to act on. DataManager's
 * music setting reaches the same methods through a callback that lives from Awake to OnDestroy.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include <array>
#include <optional>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioSwitches.h"

namespace vaeloria {

namespace {
// The position of a name is its MenuSoundIndex value, so this list must keep the enum's order:
// "CLICK" is found at 1, which is MenuSoundIndex::CLICK.
constexpr std::array<std::string_view, 12> MENU_SOUND_NAMES = {
    "BACK", "CLICK", "CHOOSE", "JOIN_GAME", "READY", "FIGHT", "KO", "WARNING", "CHEER", "X2", "WIN", "LOSE"};

// Accepts an integer from 0 to 11 or an exact, case-sensitive name. -1 is refused, so a table can
// never produce None, and a fraction such as 1.5 is refused because it is not an integer.
std::optional<MenuSoundIndex> MenuIndexOf(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        int i = v.get<int>();
        if (i >= 0 && i < int(MENU_SOUND_NAMES.size())) return MenuSoundIndex(i);
    } else if (v.is_string()) {
        for (size_t i = 0; i < MENU_SOUND_NAMES.size(); ++i)
            if (MENU_SOUND_NAMES[i] == v.get<std::string>()) return MenuSoundIndex(int(i));
    }
    return std::nullopt;
}

// The two valid numbers are 0 and 4, with a gap between them, so each is compared by itself; a
// range check would let 1 to 3 through as tracks that do not exist.
std::optional<MusicIndex> MusicIndexOf(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        int i = v.get<int>();
        if (i == int(MusicIndex::MENU) || i == int(MusicIndex::BATTLE)) return MusicIndex(i);
    } else if (v == "MENU") {
        return MusicIndex::MENU;
    } else if (v == "BATTLE") {
        return MusicIndex::BATTLE;
    }
    return std::nullopt;
}

// A level of a row: `fallback` when absent; also when it is not a number within (`low`, `high`] (or
// [`low`, `high`] when `lowIncluded`), which is logged with the file and JSON path. json's value() would
// throw on a string.
float LevelOr(const nlohmann::json& row, const char* key, float fallback, double low, bool lowIncluded,
              double high, const std::string& where) {
    const auto it = row.find(key);
    if (it == row.end()) return fallback;
    if (it->is_number()) {
        const double v = it->get<double>();
        // Volume is read with 0 included, so a row may be muted, while pitch must be above 0: a
        // pitch of 0 is logged and becomes 1, and a volume of 1.5 is logged and becomes the
        // table's default.
        if ((lowIncluded ? v >= low : v > low) && v <= high) return float(v);
    }
    engine::Log::Warning("[Audio] " + where + "/" + key + ": expected a number " +
                         (lowIncluded ? "from " : "above ") + std::to_string(int(low)) + " to " +
                         std::to_string(int(high)) + ", got " + it->dump() + "; using " +
                         std::to_string(fallback));
    return fallback;
}

// Rows of one table: calls `add(index, clip path, volume, pitch)` for each good row, logs one line per bad
// one.
template <class Index, class Parse, class Add>
void ReadRows(const std::string& table, const char* key, float defaultVolume, Parse parse, Add add) {
    auto doc = engine::AssetStore::LoadJson(table); // logs a missing or malformed file itself
    if (!doc) return;
    const auto rows = doc->find(key);
    if (rows == doc->end() || !rows->is_array()) {
        engine::Log::Warning("[Audio] " + table + ": no \"" + key + "\" array");
        return;
    }
    std::vector<Index> seen;
    for (size_t r = 0; r < rows->size(); ++r) {
        const auto& row = (*rows)[r];
        const std::string where =
            engine::AssetStore::WithJsonExtension(table) + " at /" + key + "/" + std::to_string(r);
        // The "index" key is tested before it is read, because indexing a const json object with
        // an absent key is undefined. Rows that are not objects end up as nullopt and are skipped
        // below.
        std::optional<Index> index =
            row.is_object() && row.contains("index") ? parse(row["index"]) : std::nullopt;
        if (!index || !row.contains("clip") || !row["clip"].is_string()) {
            engine::Log::Warning("[Audio] " + table + ": row " + std::to_string(r) +
                                 " needs a known \"index\" and a \"clip\" path");
            continue;
        }
        // A repeated index is only reported. The row is still added, but lookups stop at the first
        // match, so it takes up an entry and a source without being heard.
        if (std::find(seen.begin(), seen.end(), *index) != seen.end())
            engine::Log::Warning("[Audio] " + where +
                                 "/index: listed twice; the first row is the one played");
        seen.push_back(*index);
        const std::string clip = row["clip"].get<std::string>();
        // A clip that cannot be found does not drop the row, so its index still counts as listed
        // and a later row with the same index does not replace it.
        if (!engine::AssetStore::Exists(clip))
            engine::Log::Warning("[Audio] " + where + "/clip: cannot be played; the row stays silent");
        add(*index, clip, LevelOr(row, "volume", defaultVolume, 0, true, 1, where),
            LevelOr(row, "pitch", 1.0f, 0, false, 4, where));
    }
}
} // namespace

void AudioManager::Awake() {
    // Entries put in either list beforehand keep the tables from being read. _built is still false
    // here, so LoadTables leaves the sources to the BuildSources call that follows.
    if (sounds.empty() && musics.empty()) LoadTables();
    BuildSources();
    // The music setting's switch lives with the save data, below us; it reaches the music through this.
    DataManager::SetMusicSwitch([](bool on, bool battleScene) {
        AudioManager* am = AudioManager::I();
        if (!on)
            am->StopMusic();
        else
            am->PlayMusic(battleScene ? MusicIndex::BATTLE : MusicIndex::MENU);
    });
}

void AudioManager::OnDestroy() {
    // Without this, a later change of the music setting would still run the callback after its
    // manager is gone.
    DataManager::SetMusicSwitch(nullptr);
}

void AudioManager::LoadTables(const std::string& soundTable, const std::string& musicTable) {
    // Read before anything changes, since it decides at the end whether new sources are made here
    // or left to Awake.
    const bool rebuild = _built;
    // The child objects go before the lists are cleared, because the entries hold the references
    // through which they are found. Left behind, old children would stay beside new ones of the
    // same name.
    for (auto& s : sounds)
        if (auto* src = s.source.Get()) engine::Object::Destroy(&src->gameObject());
    for (auto& m : musics)
        if (auto* src = m.source.Get()) engine::Object::Destroy(&src->gameObject());
    sounds.clear();
    musics.clear();
    ReadRows<MenuSoundIndex>(soundTable, "sounds", 0.7f, MenuIndexOf,
                             [&](auto index, const std::string& clip, float v, float p) {
                                 MenuSound s;
                                 s.soundIndex = index;
                                 s.clip = engine::AudioClip::Load(clip);
                                 s.volume = v;
                                 s.pitch = p;
                                 sounds.push_back(std::move(s));
                             });
    ReadRows<MusicIndex>(musicTable, "musics", 1.0f, MusicIndexOf,
                         [&](auto index, const std::string& clip, float v, float p) {
                             Music m;
                             m.musicIndex = index;
                             m.clipPath = clip; // decoded when first played: a track is slow to decode
                             m.volume = v;
                             m.pitch = p;
                             musics.push_back(std::move(m));
                         });
    if (rebuild) { // tables swapped after start: the new entries get sources too
        _built = false;
        BuildSources();
    }
}

void AudioManager::BuildSources() {
    // Runs once per set of tables. An entry pushed into a list after this point gets no source
    // unless LoadTables resets _built, and LoadTables replaces the lists.
    if (_built) return;
    _built = true;
    for (size_t i = 0; i < sounds.size(); ++i) {
        auto* go = engine::GameObject::Create("sound_" + std::to_string(i), &transform());
        sounds[i].SetSource(go->AddComponent<engine::AudioSource>());
    }
    for (size_t i = 0; i < musics.size(); ++i) {
        auto* go = engine::GameObject::Create("music_" + std::to_string(i), &transform());
        // A track from the tables has no clip yet, so its source starts out empty; Music::Load
        // fills both when the track is first wanted.
        musics[i].SetSource(go->AddComponent<engine::AudioSource>());
    }
}

void AudioManager::PlaySound(MenuSoundIndex index) {
    if (!AudioSwitches::soundOn()) return;
    for (auto& s : sounds) {
        if (s.soundIndex != index) continue;
        if (auto* src = s.source.Get(); src && src->clip) {
            // Volume and pitch are copied at each play, so a change to the entry is heard the next
            // time it is asked for.
            src->volume = s.volume;
            src->pitch = s.pitch;
            src->Play();
        }
        // Ends the search at the first match even when that entry has no source or clip, so a
        // duplicate is not tried in its place.
        return;
    }
}

// The pointer leads into the `musics` vector and is good only until that list changes, so callers
// use it at once and do not keep it.
Music* AudioManager::FindMusic(MusicIndex index) {
    for (auto& m : musics)
        if (m.musicIndex == index) return &m;
    return nullptr;
}

void AudioManager::PlayMusic(MusicIndex index) {
    if (!AudioSwitches::musicOn()) return;
    Music* m = FindMusic(index);
    if (!m) return;
    // Must come before the clip check below, which would otherwise fail on a track's first play.
    // It returns at once when the clip is already there.
    m->Load();
    if (auto* src = m->source.Get(); src && src->clip) {
        engine::Tween::KillTweensOf(src); // a fade still running would stop the track we start now
        // A fade leaves the source at silence or part of the way there, so the entry's volume has
        // to be put back before each play.
        src->volume = m->volume;
        src->pitch = m->pitch;
        src->Play();
    }
    currentMusic = index;
}

void AudioManager::StopMusic() {
    Music* m = currentMusic == MusicIndex::None ? nullptr : FindMusic(currentMusic);
    if (auto* src = m ? m->source.Get() : nullptr) {
        // Ends a fade in progress, so that it cannot go on changing the volume, or stop the source
        // a second time, after this stop. currentMusic is kept.
        engine::Tween::KillTweensOf(src);
        src->Stop();
    }
}

void AudioManager::StopFadeMusic() {
    Music* m = currentMusic == MusicIndex::None ? nullptr : FindMusic(currentMusic);
    auto* src = m ? m->source.Get() : nullptr;
    if (!src || !src->isPlaying()) return;
    // Only one fade may drive the volume. A second call during a fade starts a new 0.3 seconds
    // from the volume reached so far.
    engine::Tween::KillTweensOf(src);
    engine::Ref<engine::AudioSource> ref = src;
    engine::Tween::Float(
        src, [ref] { return ref->volume; }, [ref](float v) { ref->volume = v; }, 0.0f, MUSIC_FADE_SECONDS)
        .OnComplete([ref] {
            if (auto* s = ref.Get()) s->Stop();
        });
}

} // namespace vaeloria
