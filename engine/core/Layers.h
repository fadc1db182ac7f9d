#pragma once
// Named layers 0..31 and masks of them. The first few are the engine's own; the game names the rest at boot.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 5;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // Bit mask of the named layers; unknown names are ignored.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < COUNT ? (1u << layer) : 0u; }
    static constexpr uint32_t ALL = 0xFFFFFFFFu;
};

} // namespace engine
