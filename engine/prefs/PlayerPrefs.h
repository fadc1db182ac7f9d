#pragma once
// The game's preferences, by key, from anywhere: a static facade over one PreferenceStore. The store opens
// on first use in Application::PrefPath() (so set the data dir before), or wherever UseFolder points it.
// Values live in memory; Save() writes them (the game saves when it goes to the background or closes).
// Main thread only. See PreferenceStore for the file, its backups and recovery.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int64_t value) { Store().SetInt(key, value); }
    static int64_t GetInt(std::string_view key, int64_t fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float fallback = 0.0f) {
        return Store().GetFloat(key, fallback);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Writes now; false (logged) when the file could not be written, the values stay in memory.
    static bool Save() { return Store().Save(); }
    // What happened when the store was opened: show `message` to the player when `recovered`.
    static const LoadReport& loadReport() { return Store().loadReport(); }

    // The store behind the facade, opened on first use.
    static PreferenceStore& Store();
    // Reopens the facade on `folder` (tests, tools), dropping unsaved values of the previous store.
    // An empty folder returns to Application::PrefPath() on next use.
    static void UseFolder(std::string folder);
    // Reopens the facade on an empty store that never reads or writes a file (see PreferenceStore::InMemory).
    static void UseMemoryOnly();
};

} // namespace engine
