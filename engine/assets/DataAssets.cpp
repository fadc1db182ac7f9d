/*
 * Holds the state shared by the DataAssets templates: the latest load's error and the cache of
 * decoded values. BeginLoad clears the error and hands out a reference that reading and decoding
 * then fill in.
 */
#include "engine/assets/DataAssets.h"

#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct DataState {
    AssetError lastError;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};
DataState& State() {
    static DataState state;
    return state;
}
} // namespace

AssetError& DataAssets::BeginLoad() {
    State().lastError = {};
    return State().lastError;
}

std::optional<nlohmann::json> DataAssets::ReadJson(std::string_view path, AssetError& error) {
    std::optional<nlohmann::json> doc = AssetStore::TryLoadJson(path, error);
    if (!doc) Report(error);
    return doc;
}

void DataAssets::Report(const AssetError& error) {
    Log::Error("[DataAssets] " + error.ToString());
}

std::shared_ptr<const void>& DataAssets::CacheSlot(std::type_index type, std::string_view path) {
    // Adding the extension first makes "DataTable/Skills" and "DataTable/Skills.json" share a
    // slot. A new slot starts null, which LoadShared takes as not loaded.
    return State().cache[{type, AssetStore::WithJsonExtension(path)}];
}

void DataAssets::ClearCache() {
    State().cache.clear();
}
const AssetError& DataAssets::LastError() {
    return State().lastError;
}

} // namespace engine
