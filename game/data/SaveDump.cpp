/*
 * Builds the dump in two passes: it reads the protected save first, then walks the store's entries
 * once. An entry whose stored name matches the hash of a known key is read back through
 * CryptoPrefs; the rest go out as plain values.
 */
#include "game/data/SaveDump.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataManager.h"

namespace vaeloria {

namespace {
using nlohmann::ordered_json;

// The decrypted text as JSON when it is JSON, else as a string; null when it did not decrypt.
ordered_json Decoded(const CryptoPrefs::Stored& s) {
    if (!s.text) return nullptr;
    // With exceptions off, text that is not JSON comes back discarded instead of throwing; so "12"
    // becomes the number 12, and "abc" stays a string.
    ordered_json parsed = ordered_json::parse(*s.text, nullptr, false);
    return parsed.is_discarded() ? ordered_json(*s.text) : parsed;
}
} // namespace

std::string DumpSaveJson() {
    engine::PreferenceStore& store = engine::PlayerPrefs::Store();
    // The names protected values are stored under, so they are shown by their clear key.
    std::map<std::string, std::string> clear;
    for (const char* key : {DataManager::SAVE_KEY, "TOURNAMENT_DATA"})
        clear[CryptoPrefs::GetHash(key)] = key;

    ordered_json out;
    CryptoPrefs::Stored save = CryptoPrefs::Read(DataManager::SAVE_KEY);
    ordered_json record = Decoded(save);
    out["save"] = record.is_object() ? record : ordered_json(nullptr);
    // "save" is null in both failing cases, so the status tells an absent record from one that is
    // stored but did not decrypt or is not an object.
    out["save_status"] = !save.stored ? "missing" : record.is_object() ? "ok" : "unreadable";
    ordered_json protectedValues = ordered_json::object();
    ordered_json prefs = ordered_json::object();
    for (const auto& [key, kind] : store.Entries()) {
        auto known = clear.find(key);
        if (known != clear.end()) {
            // The save's own entry is dropped here because it is already under "save".
            if (known->second != DataManager::SAVE_KEY)
                protectedValues[known->second] = Decoded(CryptoPrefs::Read(known->second));
            continue;
        }
        switch (kind) {
        case engine::PreferenceStore::Kind::INT:
            prefs[key] = store.GetInt(key);
            break;
        case engine::PreferenceStore::Kind::FLOAT:
            prefs[key] = store.GetFloat(key);
            break;
        case engine::PreferenceStore::Kind::STRING:
            prefs[key] = store.GetString(key);
            break;
        }
    }
    out["protected"] = protectedValues;
    out["prefs"] = prefs;
    // Replaces invalid UTF-8 in stored strings, which would otherwise make dump throw; -1 keeps
    // the output on one line.
    return out.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

} // namespace vaeloria
