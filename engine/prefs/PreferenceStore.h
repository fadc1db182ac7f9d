#pragma once
// Key-value preferences (ints, floats, strings) kept in memory and written to one file on Save.
//
// File: <folder>/<fileName> (default prefs.json), JSON {"format":1,"ints":{},"floats":{},"strings":{},
// "checksum":"<sha256>"} where the checksum covers the compact dump of the body without it, so a torn or
// hand-edited file is detected. Every Save writes through FileSystem::AtomicWriteFile and first keeps the
// previous good file as backup generations <file>.1 and <file>.2.
//
// Load takes the first of <file>, <file>.1, <file>.2 that reads and verifies. A file that does not (damaged,
// or another program's file at our path) is set aside as <file>.corrupt-<unix time> (never deleted) and
// loadReport() tells the game, which tells the player. A leftover <file>.tmp or <file>.1.tmp from a crash
// mid-save is never read, since its save never finished and the main file still holds the previous save:
// Load removes it and logs that it did.
//
// Writing takes tens of milliseconds with its fsyncs, more than a frame can spare, so the game saves with
// SaveInBackground: the values are serialised on the calling thread and one writer thread writes them, the
// newest record only and in order. Save() writes on the calling thread (quit, going to the background).
//
// Nothing here throws; a full disk or unwritable folder is logged once per run of failures, the save
// returns false (or TakeWriteFailures counts it) and the in-memory values stay dirty for the next try.
// Main thread only, but for the writer. Strings are UTF-8 (invalid bytes are saved as U+FFFD).
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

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
    // A store that never touches a file: it starts empty and its saves keep the values in memory only. For
    // runs that must not read or write the player's progress (the balance tool, the soak).
    static std::unique_ptr<PreferenceStore> InMemory();
    // Finishes a background write still under way.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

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
    // Every key with the kind of value it holds, in key order (maintenance tools).
    enum class Kind { INT, FLOAT, STRING };
    std::vector<std::pair<std::string, Kind>> Entries() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values now (after any background write). Skips the write when the file already holds
    // exactly these values. Returns false (logged) when the file could not be written; the values stay.
    bool Save();
    // Serialises the values now and hands them to the writer thread, which writes them as Save does; a
    // record still waiting is replaced by this newer one. Never waits for the disk.
    void SaveInBackground();
    // Waits until the writer thread is idle.
    void WaitForWrites();
    // Background writes that failed since the last call (the values are dirty again). Main thread.
    int TakeWriteFailures();
    // True when values changed since the last load or successful save.
    bool dirty() const { return _dirty; }

    // The string `key` in backup generation `gen` (1..BACKUP_GENERATIONS), if that file verifies and holds
    // one: for a caller whose own value turned out unreadable and that looks for an older good one.
    std::optional<std::string> BackupString(int gen, std::string_view key) const;

    const LoadReport& loadReport() const { return _report; }
    const std::string& folder() const { return _folder; }
    bool inMemory() const { return _inMemory; }
    // Full path of the main file; generation n (1..2) is path() + "." + n.
    std::string path() const;

private:
    PreferenceStore() = default;
    using Value = std::variant<int64_t, float, std::string>;
    void Load();
    void WarnWrongType(std::string_view key, const char* asked) const;
    std::string Serialise() const;
    bool SetAside(const std::string& file) const;
    // The file work of a save (backup generations, atomic write) for `bytes`; any thread.
    bool WriteFiles(const std::string& bytes);
    void WriterLoop();

    std::string _folder;
    std::string _fileName;
    std::map<std::string, Value, std::less<>> _values;
    mutable std::set<std::string, std::less<>> _typeWarned;
    LoadReport _report;
    bool _dirty = false;
    bool _inMemory = false;

    // Writer thread, started by the first SaveInBackground. _failing is touched only under _writeLock or by
    // whichever thread holds the file work (one at a time: Save waits for the writer first).
    std::mutex _writeLock;
    std::condition_variable _writeWake, _writeIdle;
    std::optional<std::string> _pending;
    bool _writing = false;
    bool _stop = false;
    int _failedWrites = 0;
    bool _failing = false; // the last write failed: repeats are not logged again
    std::thread _writer;
};

} // namespace engine
