#pragma once
// The icons that <sprite=N> in rich text refers to: one global list, index -> sprite asset path.
// The game fills it at start ("sprites/ui/coin.svg" as 0, ...). Texts laid out earlier pick up a change
// at their next layout.
#include <string>
#include <string_view>

namespace engine {

class TextSprites {
public:
    static void Set(int index, std::string path);
    // The path for `index`, or an empty view when none is set.
    static std::string_view Get(int index);
    static void Clear();
};

} // namespace engine
