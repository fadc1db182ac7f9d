#pragma once
// Key-value preferences (ints, floats, strings) kept in memory and written to one file on Save.
//
// File: <folder>/<fileName> (default prefs.json), JSON {"format":1,"ints":{},"floats":{},"strings":{},
// "checksum":"<sha256>"} where the checksum covers the compact dump of the body without it, so a torn or
// hand-edited file is detected. Every Save writes through FileSystem::AtomicWriteFile and first keeps the
// previous good file as backup generations <file>.1 and <file>.2.
//
// Load takes the first of <file>, <file>.1, <file>.2 that reads and verifies. A file that does not is set
// aside as <file>.corrupt-<unix time> (never deleted) and loadReport() tells the game, which tells the
// player. A leftover <file>.tmp from a crash mid-save is never read, since its save never finished: the main
// file still holds the previous save. Load leaves it in place; the next Save reuses it as its scratch file.
//
// Nothing here throws; a full disk or unwritable folder is logged, Save returns false and the in-memory
// values stay. Main thread only. Strings are UTF-8 (invalid bytes are saved as U+FFFD).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

struct LoadReport {
    bool recovered = false; // a file was set aside or a backup used: the player should be told
    std::string message;    // a sentence for the player; empty when nothing happened
};

class PreferenceStore {
public:
    static constexpr int FORMAT = 1;
    static constexpr int BACKUP_GENERATIONS = 2;

    // Opens the store in `folder` and loads it (see loadReport()). The folder is created on the first Save.
    explicit PreferenceStore(std::string folder, std::string fileName = "prefs.json");

    // A key holds one type; setting another type replaces it. Empty keys are refused with a log line;
    // non-finite floats too (JSON cannot hold them).
    void SetInt(std::string_view key, int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // The stored value, or `fallback` when the key is missing or holds another type (logged once per key).
    int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values now. Skips the write when the file already holds exactly these values.
    // Returns false (logged) when the file could not be written; the values stay in memory.
    bool Save();
    // True when values changed since the last load or successful save.
    bool dirty() const { return _dirty; }

    const LoadReport& loadReport() const { return _report; }
    const std::string& folder() const { return _folder; }
    // Full path of the main file; generation n (1..2) is path() + "." + n.
    std::string path() const;

private:
    using Value = std::variant<int64_t, float, std::string>;
    void Load();
    void WarnWrongType(std::string_view key, const char* asked) const;
    std::string Serialise() const;
    bool SetAside(const std::string& file);

    std::string _folder;
    std::string _fileName;
    std::map<std::string, Value, std::less<>> _values;
    mutable std::set<std::string, std::less<>> _typeWarned;
    LoadReport _report;
    bool _dirty = false;
};

} // namespace engine
