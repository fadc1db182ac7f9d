#pragma once
// Templates (prefabs): object trees described in JSON under the assets root, built by path.
//   Templates::Instantiate("Characters/PLAYER")  reads assets/Characters/PLAYER.json
//
// A node:
//   { "name": "Body",               default: the file's name for a template root, else "GameObject"
//     "active": true,               default true
//     "tag": "Player",              default "Untagged"
//     "layer": "Default" or 0..31,  names through LayerMask
//     "transform": { "position": [x, y, z], "rotation": degrees, "scale": [x, y, z] },  local values
//     "components": [ { "type": "SpriteSpinner", "enabled": true, "fields": { "speed": 2 } } ],
//     "children": [ <node>, ... ] }
// or, anywhere a node may stand, a reference to another template:
//   { "template": "Effects/spark",
//     "overrides": { "name", "active", "tag", "layer", "transform" (per key),
//                    "components": { "SpriteSpinner": { "speed": 3 } } } }   fields of the referenced root
// Ref fields ({"ref": "body/hand"}) name an object by path of names from the root of the template file they
// are written in ("" is that root; override values count as written in the referenced file); they are
// resolved after the whole tree exists. More in docs/templates.md.
//
// Bad data stops the load with exactly one log line naming the file, the JSON pointer inside it and what was
// expected; nothing of the tree is left alive and no component wakes. Must be called with an engine alive,
// not from inside a destruction flush.
#include <string>
#include <string_view>

#include "engine/assets/AssetError.h"

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    // Builds the template under `parent` (or as a root of the active scene). Every field is set before any
    // Awake runs (the build is one LifecycleBatch). Null on any fault; LastError() then says why.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    // Reads, checks and caches a template (and the templates it refers to) without building it.
    static bool Preload(std::string_view path);
    // Forgets every parsed template ("release unused assets"); built objects are unaffected.
    static void ClearCache();
    static size_t CachedCount();

    // The fault of the most recent Instantiate or Preload; empty (IsSet() false) after a success.
    static const AssetError& LastError();
};

} // namespace engine
