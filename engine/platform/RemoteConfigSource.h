#pragma once
// The remote-configuration service: a fetch that completes with a status, then typed values by key.
// Desktop: JsonFileRemoteConfig (a JSON file read when fetched). An Android build implements the same calls
// over the platform's remote-config SDK (fetch with empty user and app attributes, then the typed getters).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class FetchStatus { SUCCESS, FAILURE, THROTTLED };
const char* FetchStatusName(FetchStatus status);

// What a typed lookup found. WRONG_TYPE: the key is there but does not hold that type (or is out of range).
enum class ConfigLookup { FOUND, MISSING, WRONG_TYPE };

class RemoteConfigSource {
public:
    virtual ~RemoteConfigSource() = default;
    // Starts a fetch; `onCompleted(status, detail)` runs on the main thread, never inside this call.
    // `detail` says why a fetch failed (empty on success). Values of a successful fetch replace the
    // previous ones; a failed fetch leaves them as they were.
    virtual void Fetch(std::function<void(FetchStatus status, const std::string& detail)> onCompleted) = 0;
    virtual ConfigLookup GetString(const std::string& key, std::string& out) const = 0;
    virtual ConfigLookup GetInt(const std::string& key, int64_t& out) const = 0;
    virtual ConfigLookup GetBool(const std::string& key, bool& out) const = 0;
    // Where the values come from, for log lines ("remote config file 'x.json'").
    virtual std::string SourceName() const = 0;
};

} // namespace engine
