#pragma once
// The preference store as a platform KeyValueStore (for services that keep values between runs).
#include "engine/platform/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

class PrefsKeyValueStore : public KeyValueStore {
public:
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return PlayerPrefs::GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        PlayerPrefs::SetString(key, value);
    }
    void DeleteKey(std::string_view key) override { PlayerPrefs::DeleteKey(key); }
};

} // namespace engine
