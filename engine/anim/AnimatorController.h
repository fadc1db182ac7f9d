#pragma once
// An animation set: named clips and a default clip, shared (read-only) by every animator that uses it.
// Loaded once per name from "Animator/<name>.json" and cached; also buildable in code.
//
// JSON format (every field not marked optional is required; unknown fields are refused):
//   {
//     "defaultClip": "idle",                    optional; the first clip when absent
//     "clips": [
//       {
//         "name": "punch",                      unique within the file
//         "length": 0.5,                        seconds, > 0
//         "loop": false,                        optional, default false (clamp at the end)
//         "curves": [                           optional
//           { "path": "body/arm_r",             child path from the animator's object; "" = the object itself
//             "property": "rotation",           x | y | rotation (degrees) | scaleX | scaleY
//             "keys": [[0, 0], [0.1, -30, "smooth"], [0.2, 80, "step"], [0.5, 0]] }
//         ],                                    key: [time, value] or [time, value, interpolation]
//                                               interpolation: "linear" (default) | "step" | "smooth",
//                                               from that key to the next one
//         "active": [                           optional; switches child objects on and off (attack boxes)
//           { "path": "hit_fist", "keys": [[0, false], [0.15, true], [0.25, false]] }
//         ],
//         "sprites": [                          optional; sprite swaps (see Animator::SetSpriteSink)
//           { "path": "body/head",
//             "keys": [[0, "sprites/hero/head.svg"], [0.2, "sprites/hero/head_shout.svg"]] }
//         ],
//         "events": [                           optional; SendMessage(function, arg) on the animator's object
//           { "time": 0.15, "function": "OnHit", "arg": 2 }     arg optional: integer, number or string
//         ]
//       }
//     ]
//   }
// Key times of a track are strictly increasing and within [0, length]; event times are within [0, length].
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    std::string name;

    // Cached load of "Animator/<name>.json". On a missing or bad file logs one line naming the file and the
    // JSON path of the fault ("/clips/1/curves/0/keys/2") and returns null (nothing is cached then).
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
    // Parses a controller; `source` names the file in error lines. Null (and one log line) on bad data.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, std::string_view source);
    // Forgets every cached controller (tests, hot reload). Animators keep the ones they hold.
    static void ClearCache();

    // Adds a clip (Prepare is called on it). A clip with the name of an existing one replaces it.
    // The first clip added becomes the default unless SetDefaultClip names another.
    void AddClip(AnimationClip clip);
    // False (and nothing changes) when there is no clip with that name.
    bool SetDefaultClip(std::string_view clipName);

    // Null when the set has no such clip. O(1), no allocation.
    const AnimationClip* FindClip(int nameHash) const;
    const AnimationClip* FindClip(std::string_view clipName) const;
    const AnimationClip* defaultClip() const { return FindClip(_defaultHash); }
    const std::vector<std::unique_ptr<AnimationClip>>& clips() const { return _clips; }

private:
    std::vector<std::unique_ptr<AnimationClip>>
        _clips; // unique_ptr: clip addresses stay put as the set grows
    std::unordered_map<int, size_t> _byHash;
    int _defaultHash = 0;
};

} // namespace engine
