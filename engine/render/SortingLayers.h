#pragma once
// Ordered sorting layer names for world renderers: a renderer on a later layer draws over one on an earlier
// layer whatever their sortingOrder. "Default" is always index 0; the game appends its own at boot.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Appends a layer after the existing ones; a name already present keeps its place. Returns its index.
    static int Add(std::string name);
    // Index of the layer, or -1 when no layer has that name.
    static int IndexOf(std::string_view name);
    // Index for drawing: an unknown name logs one line (once per name) and sorts as "Default".
    static int SortIndex(std::string_view name);
    static const std::vector<std::string>& Names();
    // Back to just "Default" (tests, game restart).
    static void Reset();
};

} // namespace engine
