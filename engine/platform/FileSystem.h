#pragma once
// The engine's only door to the raw file system for files it writes (preferences, saves). Everything POSIX
// (fsync, rename, directory sync) stays behind these calls so the rest of the engine ports to Android as is.
// Every call returns false (or an empty result) on failure and logs exactly one line naming the path.
// Not thread-safe with respect to the same path; the game calls these from the main thread.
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
    // Creates `dir` and its missing parents; true when it exists as a folder afterwards.
    static bool MakeDirectories(const std::string& dir);
};

} // namespace engine
