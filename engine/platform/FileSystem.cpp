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
void LogFailure(std::string_view what, const std::string& path, int err) {
    Log::Error("[FileSystem] " + std::string(what) + " '" + path + "' failed: " + std::strerror(err));
}

std::string ParentFolder(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

// Makes the rename itself durable: without this a power cut can bring back the old directory entry.
// Some file systems refuse fsync on a folder (EINVAL); the rename already happened, so that is only a
// warning.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("[FileSystem] could not open folder '" + folder +
                     "' to sync it: " + std::strerror(errno));
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        Log::Warning("[FileSystem] could not sync folder '" + folder + "': " + std::strerror(errno));
    }
    ::close(fd);
}
} // namespace

bool FileSystem::AtomicWriteFile(const std::string& path, std::string_view bytes) {
    const std::string temp = path + TEMP_SUFFIX;
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        LogFailure("writing", temp, errno);
        return false;
    }
    // Each step records its own errno so the log line names the real cause (a full disk shows as ENOSPC).
    int err = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        err = errno ? errno : EIO;
    if (err == 0 && std::fflush(file) != 0) err = errno;
    if (err == 0 && ::fsync(::fileno(file)) != 0) err = errno;
    if (std::fclose(file) != 0 && err == 0) err = errno ? errno : EIO;
    if (err != 0) {
        LogFailure("writing", temp, err);
        std::remove(temp.c_str()); // our own half-written temp; the target is untouched
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        LogFailure("replacing", path, errno);
        std::remove(temp.c_str());
        return false;
    }
    SyncFolder(ParentFolder(path));
    return true;
}

bool FileSystem::ReadFile(const std::string& path, std::string& out) {
    out.clear();
    std::error_code ec;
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
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !ec;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("[FileSystem] renaming '" + from + "' to '" + to + "' failed: " + std::strerror(errno));
        return false;
    }
    return true;
}

bool FileSystem::ListDirectory(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) {
        Log::Error("[FileSystem] listing '" + dir + "' failed: " + ec.message());
        names.clear();
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}

bool FileSystem::MakeDirectories(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::is_directory(dir, ec)) return true;
    Log::Error("[FileSystem] creating folder '" + dir + "' failed: " + (ec ? ec.message() : "not a folder"));
    return false;
}

} // namespace engine
