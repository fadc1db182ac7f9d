#pragma once
// Remote configuration on the desktop: one JSON object of key → value read from a file when fetched, e.g.
//   {"Version": "1.2.0", "UpdateNote": "New stage;Two new fighters", "MaxRewardAds": 5, "BackupAds": false}
// With no file (the default) a fetch succeeds with no values, so every key reads as MISSING and the game
// keeps its built-in values, as a remote service with nothing published would. A file that is missing,
// unreadable, not a JSON object, or larger than MAX_FILE_BYTES fails the fetch (the detail names the file).
// A text longer than MAX_TEXT_BYTES reads as WRONG_TYPE. The completion arrives on the main thread
// FETCH_SECONDS of game time after the call, as a fetch over a network would.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/RemoteConfigSource.h"

namespace engine {

class JsonFileRemoteConfig : public RemoteConfigSource {
public:
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr size_t MAX_TEXT_BYTES = 4096;
    static constexpr double FETCH_SECONDS = 0.5;

    // An empty path: no file, nothing published.
    explicit JsonFileRemoteConfig(std::string path = {}) : _path(std::move(path)) {}

    void Fetch(std::function<void(FetchStatus, const std::string&)> onCompleted) override;
    ConfigLookup GetString(const std::string& key, std::string& out) const override;
    ConfigLookup GetInt(const std::string& key, int64_t& out) const override;
    ConfigLookup GetBool(const std::string& key, bool& out) const override;
    std::string SourceName() const override;
    const std::string& path() const { return _path; }

private:
    // Reads the file into `values`; on failure returns false with `detail`.
    bool ReadFile(nlohmann::json& values, std::string& detail) const;
    static void PostWhenDue(double due, std::function<void()> fn);

    std::string _path;
    nlohmann::json _values = nlohmann::json::object();
};

} // namespace engine
