#pragma once
// The look of one character on a rig: which sprite and tint each part slot draws. Loaded once per name from
// "Rigs/skins/<name>.json" and cached; the skin names its rig, which is loaded (and checked) with it.
//
//   { "rig": "humanoid",                        Rigs/humanoid.json
//     "scale": 1.0,                             optional; uniform scale of the rig's second bone (the body's
//                                               own scale is left to facing)
//     "parts": { "head": { "sprite": "sprites/fighters/kael/head.svg",
//                          "color": "#ffffff",  optional tint, #RRGGBB or #RRGGBBAA
//                          "size": [0.6, 0.7],  optional; replaces the rig part's size (world units)
//                          "pivot": [0.5, 0.2], optional; replaces the rig part's pivot (may lie outside
//                          0..1) "blend": "additive" } } }   optional: alpha (default) | additive
// Every slot of the rig that is not optional must be given; unknown slots and missing sprite files are
// refused with one log line naming the file and the slot or sprite.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/anim/Rig.h"
#include "engine/render/Painter.h"

namespace engine {

struct RigSkinPart {
    std::string sprite; // asset path
    Color color = Color::White();
    Vector2 size; // zero: the rig part's size
    std::optional<Vector2>
        pivot; // absent: the rig part's pivot (a skin whose sprite is cropped tighter moves it)
    BlendMode blend = BlendMode::ALPHA;
};

class RigSkin {
public:
    std::string name;
    std::shared_ptr<const Rig> rig;
    float scale = 1.0f;
    std::unordered_map<std::string, RigSkinPart> parts; // by slot

    // Cached load of "Rigs/skins/<name>.json" with its rig; null and one log line otherwise.
    static std::shared_ptr<const RigSkin> Load(std::string_view name);
    // Parses a skin for `rig` (its "rig" field is not read here); null and one log line on bad data.
    // `checkFiles` also refuses sprites that are not in the asset store.
    static std::shared_ptr<RigSkin> FromJson(const nlohmann::json& json, std::string_view source,
                                             std::shared_ptr<const Rig> rig, bool checkFiles = true);
    static void ClearCache();

    // Null when the skin leaves the slot out.
    const RigSkinPart* Find(std::string_view slot) const;
};

} // namespace engine
