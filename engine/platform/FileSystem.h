#pragma once
// The engine's only door to the raw file system for files it writes (preferences, saves). Everything POSIX
// (fsync, rename, directory sync) stays behind these calls so the rest of the engine ports to Android as is.
// Every call returns false (or an empty result) on failure and logs exactly one line naming the path.
// Not thread-safe with respect to the same path; the game calls these from the main thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
public:
    // Replaces `path` with `bytes` so that after a crash the file holds either the old or the new contents,
    // never a mix: writes `path + TEMP_SUFFIX` in the same folder, flushes and fsyncs it, renames it over
    // `path` and fsyncs the folder. On failure the target is untouched and the temp file is removed.
    static bool AtomicWriteFile(const std::string& path, std::string_view bytes);
    static constexpr const char* TEMP_SUFFIX = ".tmp";

    // Whole file into `out` (binary). On failure `out` is cleared.
    static bool ReadFile(const std::string& path, std::string& out);
    // True when something (file or folder) exists at `path`. Never logs.
    static bool Exists(const std::string& path);
    // Atomic rename within one file system; replaces an existing file at `to`.
    static bool Rename(const std::string& from, const std::string& to);
    // Names (not paths) of the entries of `dir`, sorted; `names` is cleared first.
    static bool ListDirectory(const std::string& dir, std::vector<std::string>& names);
    // Creates `dir` and its missing parents; true when it exists as a folder afterwards. A folder it created
    // is synced into its parent, so it survives a power cut together with the files later written into it.
    static bool MakeDirectories(const std::string& dir);
    // Creates `dir` if needed and proves a file can be made in it (a probe file, removed again). On failure
    // `why` says what went wrong ("Permission denied", "not a folder", ...). Logs nothing.
    static bool CheckWritableFolder(const std::string& dir, std::string& why);
    // Makes renames and new entries inside `folder` durable. Some file systems refuse (EINVAL): a warning.
    static void SyncFolder(const std::string& folder);

    // The named steps of the write path (AtomicWriteFile, Rename, SyncFolder), in the order they happen.
    enum class Step {
        OPENED,             // the temp file is open, nothing written
        MID_WRITE,          // half of the bytes are written
        BEFORE_FSYNC,       // all bytes written and flushed to the OS
        AFTER_FSYNC,        // the temp file is on disk, not yet closed
        BEFORE_RENAME,      // about to rename (the temp over its target, or a Rename call)
        AFTER_RENAME,       // renamed, the folder not yet synced
        BEFORE_FOLDER_SYNC, // about to fsync the folder
    };
    static const char* StepName(Step step);
    // A test seam for the crash and disk-error harnesses: when set, called at every step with the path it
    // concerns. Returning 0 goes on; returning an errno makes the step's next operation fail with it, exactly
    // as if the OS had refused (ENOSPC, EIO...). The hook may also end the process there. Main thread only;
    // nullptr removes it. Never set outside tests.
    using FaultHook = std::function<int(Step step, const std::string& path)>;
    static void SetFaultHook(FaultHook hook);
};

} // namespace engine
