#pragma once
// Where a platform service keeps small values between runs. The preference store provides one
// (PrefsKeyValueStore in engine/prefs); a null store means memory only.
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
};

} // namespace engine
