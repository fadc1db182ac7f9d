/*
 * Replaces files so that a crash leaves the old contents or the new, and wraps the reading,
 * listing and folder calls that go with it. A write goes to a temp file, through stdio to the
 * kernel, on to the disk, over the target by rename, and ends with a sync of the folder. That
 * order carries the guarantee: the data has to be durable before the real name points at it. One
 * process-wide hook is asked at the named steps and can inject an errno.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
FileSystem::FaultHook g_faultHook;

// 0 to go on, or the errno a test wants the next operation to fail with.
int Fault(FileSystem::Step step, const std::string& path) {
    return g_faultHook ? g_faultHook(step, path) : 0;
}

void LogFailure(std::string_view what, const std::string& path, int err) {
    Log::Error("[FileSystem] " + std::string(what) + " '" + path + "' failed: " + std::strerror(err));
}

// A bare file name such as save.dat has no parent part. It lives in the current folder, and
// opening an empty path would fail.
std::string ParentFolder(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

} // namespace

const char* FileSystem::StepName(Step step) {
    switch (step) {
    case Step::OPENED:
        return "opened";
    case Step::MID_WRITE:
        return "mid-write";
    case Step::BEFORE_FSYNC:
        return "before fsync";
    case Step::AFTER_FSYNC:
        return "after fsync";
    case Step::BEFORE_RENAME:
        return "before rename";
    case Step::AFTER_RENAME:
        return "after rename";
    case Step::BEFORE_FOLDER_SYNC:
        return "before folder sync";
    }
    return "?";
}

void FileSystem::SetFaultHook(FaultHook hook) {
    g_faultHook = std::move(hook);
}

// Makes the rename itself durable: without this a power cut can bring back the old directory entry.
// Some file systems refuse fsync on a folder (EINVAL); the rename already happened, so that is only a
// warning.
void FileSystem::SyncFolder(const std::string& folder) {
    // An injected errno skips the open and is the one logged, since errno itself would be stale
    // then.
    int injected = Fault(Step::BEFORE_FOLDER_SYNC, folder);
    int fd = injected ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("[FileSystem] could not open folder '" + folder +
                     "' to sync it: " + std::strerror(injected ? injected : errno));
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        Log::Warning("[FileSystem] could not sync folder '" + folder + "': " + std::strerror(errno));
    }
    ::close(fd);
}

bool FileSystem::AtomicWriteFile(const std::string& path, std::string_view bytes) {
    // Writes to one path must not overlap: they would share this temp name.
    const std::string temp = path + TEMP_SUFFIX;
    int err = Fault(Step::OPENED, temp);
    std::FILE* file = err ? nullptr : std::fopen(temp.c_str(), "wb");
    if (!file) {
        LogFailure("writing", temp, err ? err : errno);
        return false;
    }
    // Each step records its own errno so the log line names the real cause (a full disk shows as ENOSPC).
    // The bytes go out in two halves so a test can stop the write in the middle.
    const size_t half = bytes.size() / 2;
    // For 5 bytes the halves are 2 and 3; for 1 byte the first is 0 and the second write sends it
    // all. Empty input skips both and leaves an empty file. EIO stands in when errno is 0, because
    // an err of 0 means success.
    if (half > 0 && std::fwrite(bytes.data(), 1, half, file) != half) err = errno ? errno : EIO;
    if (err == 0) err = Fault(Step::MID_WRITE, temp);
    if (err == 0 && bytes.size() > half &&
        std::fwrite(bytes.data() + half, 1, bytes.size() - half, file) != bytes.size() - half)
        err = errno ? errno : EIO;
    if (err == 0 && std::fflush(file) != 0) err = errno;
    if (err == 0) err = Fault(Step::BEFORE_FSYNC, temp);
    // fsync covers only what the kernel already holds, so the fflush has to come first. Without
    // the fsync, the rename could reach the disk before the data and leave a truncated file under
    // the real name.
    if (err == 0 && ::fsync(::fileno(file)) != 0) err = errno;
    if (err == 0) err = Fault(Step::AFTER_FSYNC, temp);
    // Closes on the failure paths too, and keeps the first error rather than one from closing.
    if (std::fclose(file) != 0 && err == 0) err = errno ? errno : EIO;
    if (err != 0) {
        LogFailure("writing", temp, err);
        std::remove(temp.c_str()); // our own half-written temp; the target is untouched
        return false;
    }
    err = Fault(Step::BEFORE_RENAME, path);
    if (err != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        LogFailure("replacing", path, err ? err : errno);
        std::remove(temp.c_str());
        return false;
    }
    Fault(Step::AFTER_RENAME, path); // the rename is done; nothing left that can fail but the folder sync
    // A failed folder sync only warns: the new contents are already in place, so the call still
    // succeeds.
    SyncFolder(ParentFolder(path));
    return true;
}

bool FileSystem::ReadFile(const std::string& path, std::string& out) {
    out.clear();
    std::error_code ec;
    // On Linux, fopen can open a folder for reading and fail only at the first read; this names
    // the cause up front.
    if (std::filesystem::is_directory(path, ec)) {
        LogFailure("reading", path, EISDIR);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        LogFailure("reading", path, errno);
        return false;
    }
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
    int err = errno;
    std::fclose(file);
    if (failed) {
        LogFailure("reading", path, err);
        out.clear();
        return false;
    }
    return true;
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing. An error counts
    // as absent.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !ec;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
    int err = Fault(Step::BEFORE_RENAME, to);
    if (err != 0 || std::rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("[FileSystem] renaming '" + from + "' to '" + to +
                   "' failed: " + std::strerror(err ? err : errno));
        return false;
    }
    Fault(Step::AFTER_RENAME, to);
    SyncFolder(ParentFolder(to));
    // A move between folders changes two directories, and each needs its own sync.
    if (ParentFolder(from) != ParentFolder(to)) SyncFolder(ParentFolder(from));
    return true;
}

bool FileSystem::ListDirectory(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // A failed increment sets ec and ends the loop. The names gathered so far are dropped, so a
    // partial listing cannot pass for a full one.
    if (ec) {
        Log::Error("[FileSystem] listing '" + dir + "' failed: " + ec.message());
        names.clear();
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}

bool FileSystem::CheckWritableFolder(const std::string& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        why = ec ? ec.message() : (Exists(dir) ? "not a folder" : "cannot be created");
        return false;
    }
    const std::string probe = dir + "/.write-check-" + std::to_string(::getpid());
    // O_EXCL refuses a name that is already there, so the probe cannot open, and later delete, an
    // existing file.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool FileSystem::MakeDirectories(const std::string& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    // Remember the first missing ancestor: it is the entry a power cut could lose.
    std::filesystem::path created = std::filesystem::path(dir).lexically_normal();
    // With a present and a/b/c wanted, the walk goes from a/b/c to a/b and stops, since a exists;
    // a is then the folder to sync. Comparing a path with its own parent ends the walk at the
    // root.
    while (created.has_parent_path() && created.parent_path() != created &&
           !std::filesystem::exists(created.parent_path(), ec))
        created = created.parent_path();
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::is_directory(dir, ec)) {
        if (!dir.empty()) SyncFolder(ParentFolder(created.string()));
        return true;
    }
    Log::Error("[FileSystem] creating folder '" + dir + "' failed: " + (ec ? ec.message() : "not a folder"));
    return false;
}

} // namespace engine
