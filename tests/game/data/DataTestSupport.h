#pragma once
// Shared by the data tests: point the asset store at a folder for one test, and find the fixtures.
#include <string>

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

} // namespace vaeloria::testing
