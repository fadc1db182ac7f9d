/*
 * Serves typed configuration values from a JSON object held in memory. Fetch reads and checks the
 * file at once, replaces the held values only on success, and delays just the completion call by
 * reposting it to MainThreadQueue until game time reaches the due moment. The getters look only at
 * the held object and write their output only when they return FOUND.
 */
#include "engine/platform/JsonFileRemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/core/Time.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

const char* FetchStatusName(FetchStatus status) {
    switch (status) {
    case FetchStatus::SUCCESS:
        return "Success";
    case FetchStatus::FAILURE:
        return "Failure";
    case FetchStatus::THROTTLED:
        return "Throttled";
    }
    return "Failure";
}

bool JsonFileRemoteConfig::ReadFile(nlohmann::json& values, std::string& detail) const {
    const std::string name = SourceName();
    if (!FileSystem::Exists(_path)) {
        detail = name + " does not exist";
        return false;
    }
    std::error_code ec;
    // The error_code overload reports a failed query as false instead of throwing, so it ends in
    // the same message as a directory.
    if (!std::filesystem::is_regular_file(_path, ec)) {
        detail = name + " is not a file";
        return false;
    }
    // Read here rather than through FileSystem::ReadFile: the caller logs one line for the whole failure,
    // and the size is checked before anything is read.
    std::ifstream in(_path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg gives the file size; -1 marks a failed open.
    const std::streamoff size = in ? std::streamoff(in.tellg()) : std::streamoff(-1);
    if (!in || size < 0) {
        detail = name + " cannot be read";
        return false;
    }
    // The size is known to be non-negative here, so the cast cannot wrap. Exactly 65536 bytes is
    // accepted, 65537 is refused.
    if (size_t(size) > MAX_FILE_BYTES) {
        detail = name + " is " + std::to_string(size) + " bytes, more than the " +
                 std::to_string(MAX_FILE_BYTES) + " a configuration may have";
        return false;
    }
    std::string bytes(size_t(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        detail = name + " cannot be read";
        return false;
    }
    // With exceptions off, malformed text comes back as a discarded value. Valid JSON such as [1,
    // 2] parses but is refused as well, since lookups need keys.
    values = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (values.is_discarded() || !values.is_object()) {
        detail = name + " is not a JSON object";
        return false;
    }
    return true;
}

void JsonFileRemoteConfig::Fetch(std::function<void(FetchStatus, const std::string&)> onCompleted) {
    FetchStatus status = FetchStatus::SUCCESS;
    std::string detail;
    if (_path.empty()) {
        _values = nlohmann::json::object();
    } else {
        // Parsed into a local so that a failed read leaves the previous values in place. On
        // success the getters see the new values before onCompleted runs.
        nlohmann::json read;
        if (ReadFile(read, detail))
            _values = std::move(read);
        else
            status = FetchStatus::FAILURE;
    }
    // A fetch takes a moment, as over a network: the answer comes FETCH_SECONDS of game time later.
    PostWhenDue(Time::timeAsDouble + FETCH_SECONDS, [fn = std::move(onCompleted), status, detail] {
        if (fn) fn(status, detail);
    });
}

// Drain leaves work posted while it runs for the next frame, so reposting here checks once per
// frame instead of looping. A fetch at 10.0 is due at 10.5 and completes in the first frame to
// reach that time, within EPSILON.
void JsonFileRemoteConfig::PostWhenDue(double due, std::function<void()> fn) {
    MainThreadQueue::Post([due, fn = std::move(fn)]() mutable {
        if (Time::timeAsDouble + Time::EPSILON >= due)
            fn();
        else
            PostWhenDue(due, std::move(fn)); // checked again next frame
    });
}

ConfigLookup JsonFileRemoteConfig::GetString(const std::string& key, std::string& out) const {
    auto it = _values.find(key);
    if (it == _values.end()) return ConfigLookup::MISSING;
    if (!it->is_string() || it->get_ref<const std::string&>().size() > MAX_TEXT_BYTES)
        return ConfigLookup::WRONG_TYPE;
    out = it->get<std::string>();
    return ConfigLookup::FOUND;
}

ConfigLookup JsonFileRemoteConfig::GetInt(const std::string& key, int64_t& out) const {
    auto it = _values.find(key);
    if (it == _values.end()) return ConfigLookup::MISSING;
    if (it->is_number_integer()) {
        // An unsigned value such as 9223372036854775808 is one past the int64_t maximum and would
        // turn negative if converted.
        if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return ConfigLookup::WRONG_TYPE;
        out = it->get<int64_t>();
        return ConfigLookup::FOUND;
    }
    return ConfigLookup::WRONG_TYPE;
}

ConfigLookup JsonFileRemoteConfig::GetBool(const std::string& key, bool& out) const {
    auto it = _values.find(key);
    if (it == _values.end()) return ConfigLookup::MISSING;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return ConfigLookup::FOUND;
    }
    // Integers 0 and 1 also count as booleans; 2, 1.0 and "true" are WRONG_TYPE.
    if (it->is_number_integer() && (*it == 0 || *it == 1)) {
        out = *it == 1;
        return ConfigLookup::FOUND;
    }
    return ConfigLookup::WRONG_TYPE;
}

std::string JsonFileRemoteConfig::SourceName() const {
    return _path.empty() ? std::string("built-in remote configuration")
                         : "remote config file '" + _path + "'";
}

} // namespace engine
