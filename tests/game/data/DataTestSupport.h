#pragma once
// Shared by the data tests: point the asset store at a folder for one test, and find the fixtures.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"

namespace vaeloria::testing {

inline std::string FixtureDir(const std::string& name) {
    return std::string(VAELORIA_SOURCE_DIR) + "/tests/fixtures/data/" + name;
}
inline std::string ShippedAssets() {
    return std::string(VAELORIA_SOURCE_DIR) + "/assets";
}

class AssetRootScope {
public:
    explicit AssetRootScope(const std::string& root) : _previous(engine::AssetStore::Root()) {
        engine::AssetStore::SetRoot(root);
    }
    ~AssetRootScope() { engine::AssetStore::SetRoot(_previous); }
    AssetRootScope(const AssetRootScope&) = delete;
    AssetRootScope& operator=(const AssetRootScope&) = delete;

private:
    std::string _previous;
};

// A private copy of the shipped assets that the asset store reads for the lifetime of the object, so a test
// can plant a fault in one file. `tag` keeps copies of tests that run side by side apart.
class AssetCopy {
public:
    explicit AssetCopy(const std::string& tag)
        : _dir(std::filesystem::temp_directory_path() /
               ("vaeloria-assets-" + std::to_string(getpid()) + "-" + tag)),
          _previous(engine::AssetStore::Root()) {
        std::filesystem::remove_all(_dir);
        std::filesystem::copy(ShippedAssets(), _dir, std::filesystem::copy_options::recursive);
        engine::AssetStore::SetRoot(_dir.string());
    }
    ~AssetCopy() {
        engine::AssetStore::SetRoot(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    std::filesystem::path Path(const std::string& asset) const { return _dir / asset; }
    std::string Read(const std::string& asset) const {
        std::ifstream in(Path(asset), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& asset, const std::string& text) const {
        std::filesystem::create_directories(Path(asset).parent_path());
        std::ofstream(Path(asset), std::ios::binary) << text;
    }
    // Parses the copy of `asset`, lets `edit` change it and writes it back.
    void Edit(const std::string& asset, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json j = nlohmann::json::parse(Read(asset));
        edit(j);
        Write(asset, j.dump(1));
    }

private:
    std::filesystem::path _dir;
    std::string _previous;
};

} // namespace vaeloria::testing
