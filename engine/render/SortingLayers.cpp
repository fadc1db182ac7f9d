/*
 * Keeps the layer names in one process-wide list whose positions are the drawing order, and looks
 * them up by linear search.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on first call, so layers can be added even while other globals are being initialised.
std::vector<std::string>& NamesRef() {
    static std::vector<std::string> names{"Default"};
    return names;
}
std::vector<std::string>& WarnedRef() {
    static std::vector<std::string> warned;
    return warned;
}
} // namespace

int SortingLayers::Add(std::string name) {
    int existing = IndexOf(name);
    if (existing >= 0) return existing;
    NamesRef().push_back(std::move(name));
    return int(NamesRef().size()) - 1;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = NamesRef();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

int SortingLayers::SortIndex(std::string_view name) {
    int index = IndexOf(name);
    if (index >= 0) return index;
    auto& warned = WarnedRef();
    // Sorting may ask for the same unknown name repeatedly, so names already reported are
    // remembered.
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        warned.emplace_back(name);
        Log::Warning("[Render] unknown sorting layer '" + std::string(name) + "', drawn on Default");
    }
    return 0;
}

const std::vector<std::string>& SortingLayers::Names() {
    return NamesRef();
}

void SortingLayers::Reset() {
    // Indices handed out earlier no longer hold after this, and unknown names are logged afresh.
    NamesRef().assign(1, "Default");
    WarnedRef().clear();
}

} // namespace engine
