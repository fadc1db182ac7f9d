#pragma once
#include <functional>
// A fighter form's look: its rig skin "Rigs/skins/<config_asset>" built under the fighter and its animation
// set "Animator/<config_asset>" on an Animator on the fighter's root, so clip events reach the root's
// components (BaseCharacter's "SetHitDataIndex" / "SetHitDataAndRefresh", the effect spawner's aura events).
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/RigRenderer.h"
#include "engine/core/GameObject.h"

namespace engine {
class BoxCollider2D;
class Camera;
class Painter;
} // namespace engine

namespace vaeloria {

struct FighterLook {
    engine::Ref<engine::RigRenderer> rig;   // on the fighter root; the parts hang under its "body" child
    engine::Ref<engine::Animator> animator; // on the fighter root
    bool ok() const { return rig.Get() && animator.Get(); }
};

// Builds the look of form `configAsset` on `fighterRoot`: the rig goes into the root's "body" child (made
// when absent; battle code mirrors it with scale x = -1 and tilts it), the Animator onto the root, playing
// the set's default clip. `sortingBase` separates two fighters' parts (0 and 100). On a missing or bad
// skin or set, logs one line and returns what could be built (ok() false).
FighterLook BuildFighterLook(engine::GameObject* fighterRoot, const std::string& configAsset,
                             int sortingBase = 0);

// A fighter changing form: re-dresses the built rig with the new form's skin and swaps in its animation set,
// keeping the clip being played (and its time) and the live boxes. False, with one log line, when either
// asset is missing or the look was not built.
bool ChangeFighterLook(FighterLook& look, const std::string& configAsset);

// The form's config_asset: from "DataTable/ConfigWarrior" when that table exists and has the id, else from
// the roster. Empty when the id is unknown.
std::string FighterConfigAsset(int fighterId);
// Every form id of the roster, in roster order.
const std::vector<int>& RosterFighterIds();

// Every message name the fighters' clips may call: the hit index setters and the effect events.
const std::vector<std::string>& FighterClipEvents();
// The clip names every animation set provides, in the order the viewer and contact sheet show them.
const std::vector<std::string>& FighterClipNames();

// Outlines of every collider taking part in queries, through `camera`: attack boxes red, the rest green.
// `keep` (when given) picks the colliders drawn. `sync` first moves the colliders to their objects (the
// viewer's tool path); a battle's overlay draws them where the last query saw them and changes nothing.
void DrawColliderOutlines(engine::Painter& painter, const engine::Camera& camera, float width = 2.0f,
                          const std::function<bool(const engine::BoxCollider2D&)>& keep = {},
                          bool sync = true);

} // namespace vaeloria
