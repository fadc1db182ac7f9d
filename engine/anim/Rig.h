#pragma once
// A cut-out rig: a tree of bones, sprite part slots hung on bones, and collider boxes (attack boxes and the
// hurt box). Shared read-only by every fighter built from it; a RigSkin picks the sprites and tints, and
// RigRenderer builds the child objects. Loaded once per name from "Rigs/<name>.json" and cached.
//
// JSON format (unknown fields are refused; docs/anim.md has the full table):
//   {
//     "bones": [ { "name": "body" },                                   first bone: the rig's top, no parent
//                { "name": "hips", "parent": "body", "position": [0, 1], "rotation": 0, "scale": [1, 1],
//                  "order": 0 } ],                                     order: added to its parts' orders
//     "parts": [ { "slot": "torso", "bone": "torso", "size": [0.7, 0.9], "pivot": [0.5, 0.1],
//                  "offset": [0, 0], "order": 13, "optional": false } ],
//     "boxes": [ { "name": "atk_hand_r", "bone": "hand_r", "size": [0.4, 0.4], "offset": [0, -0.1],
//                  "active": false } ]
//   }
// Bones are listed parents first. Every node (bone, part, box) is a child object named after it, so clip
// paths are the chain of names from the rig's owner: "body/root/hips/torso/arm_r_up".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class AnimatorController;

struct RigBone {
    std::string name;
    int parent = -1;       // index into Rig::bones; -1 only for the first bone
    Vector2 position;      // local, world units
    float rotation = 0.0f; // local degrees, counter-clockwise
    Vector2 scale{1, 1};
    int order = 0; // added to the sortingOrder of the parts on this bone
};

struct RigPart {
    std::string slot; // skins map slots to sprites
    int bone = 0;
    Vector2 size{1, 1};        // world units
    Vector2 pivot{0.5f, 0.5f}; // 0..1 across the sprite from its bottom-left, placed at the part's origin
    Vector2 offset;            // part origin in the bone's local frame
    int order = 0;             // sortingOrder within the rig (plus the bone's order)
    bool optional = false;     // a skin may leave it out (no object is built then)
};

struct RigBox {
    std::string name;
    int bone = 0;
    Vector2 size{1, 1};
    Vector2 offset;
    bool active = false; // attack boxes start off; clips switch them on with active tracks
};

class Rig {
public:
    std::string name;
    std::vector<RigBone> bones;
    std::vector<RigPart> parts;
    std::vector<RigBox> boxes;

    // Cached load of "Rigs/<name>.json"; null and one log line naming the file and the fault otherwise.
    static std::shared_ptr<const Rig> Load(std::string_view name);
    // Parses a rig; `source` names the file in the error line. Null (and one log line) on bad data.
    static std::shared_ptr<Rig> FromJson(const nlohmann::json& json, std::string_view source);
    static void ClearCache();

    int FindBone(std::string_view boneName) const; // -1 when absent
    int FindPart(std::string_view slot) const;     // -1 when absent
    int FindBox(std::string_view boxName) const;   // -1 when absent
    // Object path of a bone, part or box from the rig's owner ("body/root/hips"); empty when absent.
    std::string PathOf(std::string_view nodeName) const;

    // Checks a controller against this rig: every curve, active and sprite track path names a node of the
    // rig, and every event function is one of `handlers`. Appends one line per fault naming `source`, the
    // clip and the name ("Animator/kael.json: clip 'Atk_Combo_0' event 'SetHitIndx' has no handler").
    // True when nothing was appended.
    bool CheckClips(const AnimatorController& controller, std::string_view source,
                    const std::vector<std::string>& handlers, std::vector<std::string>& errors) const;

private:
    std::string BonePath(int bone) const;
};

} // namespace engine
