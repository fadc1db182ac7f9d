/*
 * Maps layer numbers to names through one table that is built on first use, and turns lists of
 * names into bit masks.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, LayerMask::COUNT>& Names() {
    static std::array<std::string, LayerMask::COUNT> names = [] {
        std::array<std::string, LayerMask::COUNT> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& names = Names();
    // Unnamed layers are skipped, so an empty name gives -1; if two layers share a name, the
    // lowest number wins.
    for (int i = 0; i < COUNT; ++i)
        if (!names[size_t(i)].empty() && names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return Names()[size_t(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) return;
    Names()[size_t(layer)] = std::move(name);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names)
        mask |= Bit(NameToLayer(n));
    return mask;
}

} // namespace engine
