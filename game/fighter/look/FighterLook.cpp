/*
 * Turns a fighter form into something that can be seen: it finds the form's asset name, then
 * builds or swaps the rig skin and animation set of that name. FighterConfigAsset gives the name
 * that BuildFighterLook and ChangeFighterLook take; the first adds the components to a root
 * object, the second re-dresses a look that is already built. A look counts as built only when
 * both its references are set, and the change relies on that. The fixed lists of ids, events and
 * clip names, and the drawing of collider outlines, serve callers such as the contact sheet.
 */
#include "game/fighter/look/FighterLook.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigRenderer.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "game/fighter/look/RigFade.h"

namespace vaeloria {

namespace {

// One fallback pair of form id and asset name. Row order matters too, since RosterFighterIds hands
// out the ids in this order.
struct RosterRow {
    int id;
    const char* asset;
};
// Mirrors docs/roster.md; the data table wins when it is loaded.
constexpr RosterRow ROSTER[] = {
    {11000000, "kael"},          {11100000, "kael_ascended"}, {11200000, "kael_zenith"}, {12000000, "mira"},
    {12100000, "mira_radiant"},  {13000000, "orrin"},         {14000000, "talia"},       {15000000, "brakk"},
    {15100000, "brakk_titan"},   {16000000, "sefi"},          {17000000, "dorn"},        {18000000, "nyx"},
    {19000000, "juno"},          {20000000, "varos"},         {21000000, "lyra"},        {22000000, "grax"},
    {22100000, "grax_overlord"}, {32000000, "zephyra"},       {40000000, "veil"},
};

} // namespace

FighterLook BuildFighterLook(engine::GameObject* fighterRoot, const std::string& configAsset,
                             int sortingBase) {
    FighterLook look;
    if (!fighterRoot) return look;
    // A missing skin does not end the build: the animation set is still tried, so the caller gets
    // whichever half worked.
    auto skin = engine::RigSkin::Load(configAsset);
    if (skin) {
        auto* rig = fighterRoot->AddComponent<engine::RigRenderer>();
        // The reference is set only when Build succeeds. After a failure the component stays on
        // the root but look.rig is empty, which is how ok() reports it.
        if (rig->Build(skin, sortingBase)) look.rig = engine::Ref<engine::RigRenderer>(rig);
    }
    auto set = engine::AnimatorController::Load(configAsset);
    // An Animator already on the root is reused, so the root does not end up with two.
    auto* animator = fighterRoot->GetComponent<engine::Animator>();
    if (!animator) animator = fighterRoot->AddComponent<engine::Animator>();
    if (set) {
        animator->SetRuntimeAnimatorController(set);
        // Set only along with an animation set, so an Animator without clips does not count as
        // built.
        look.animator = engine::Ref<engine::Animator>(animator);
    }
    // RigFade works on the rig and the Animator together, so it is bound only when both exist. One
    // already on the root is bound again rather than doubled.
    if (look.ok()) {
        auto* fade = fighterRoot->GetComponent<RigFade>();
        if (!fade) fade = fighterRoot->AddComponent<RigFade>();
        fade->Bind(look.rig.Get(), animator);
    }
    if (!look.ok()) engine::Log::Error("[Look] fighter look '" + configAsset + "' is incomplete");
    return look;
}

bool ChangeFighterLook(FighterLook& look, const std::string& configAsset) {
    // Either reference can be empty, after a partial build for instance, so both are tested before
    // anything is loaded.
    engine::RigRenderer* rig = look.rig.Get();
    engine::Animator* animator = look.animator.Get();
    if (!rig || !animator) {
        engine::Log::Error("[Look] cannot change to '" + configAsset + "': the fighter has no built look");
        return false;
    }
    auto skin = engine::RigSkin::Load(configAsset);
    auto set = engine::AnimatorController::Load(configAsset);
    // Both assets are loaded before the rig is touched, and ApplySkin is tried last. A missing
    // skin or set therefore leaves the old look whole, and a refused skin leaves the old animation
    // set in place.
    if (!skin || !set || !rig->ApplySkin(skin)) return false;
    animator->SetRuntimeAnimatorController(set);
    return true;
}

// The first table record that has the id and a text config_asset wins. A record of another shape
// is passed over, and a table that is absent, unreadable or without a match falls through to
// ROSTER: with no table, 11100000 gives "kael_ascended".
std::string FighterConfigAsset(int fighterId) {
    if (engine::AssetStore::Exists("DataTable/ConfigWarrior.json")) {
        engine::AssetError error;
        if (auto table = engine::AssetStore::TryLoadJson("DataTable/ConfigWarrior", error)) {
            auto records = table->find("records");
            if (records != table->end() && records->is_array())
                for (const auto& r : *records)
                    if (r.is_object() && r.contains("id") && r["id"].is_number_integer() &&
                        r["id"] == fighterId && r.contains("config_asset") && r["config_asset"].is_string())
                        return r["config_asset"].get<std::string>();
        }
    }
    // Reached only when the table gave no answer.
    for (const RosterRow& row : ROSTER)
        if (row.id == fighterId) return row.asset;
    return {};
}

const std::vector<int>& RosterFighterIds() {
    // Filled on the first call and kept for the whole run, so the returned reference stays valid.
    // The ids come from ROSTER alone; a form found only in the data table is not listed.
    static const std::vector<int> ids = [] {
        std::vector<int> out;
        for (const RosterRow& row : ROSTER)
            out.push_back(row.id);
        return out;
    }();
    return ids;
}

const std::vector<std::string>& FighterClipEvents() {
    static const std::vector<std::string> names = {
        "SetHitDataIndex", "SetHitDataAndRefresh", "CutSceneAuraShow", "CutSceneAuraShow2",
        "IntroShowAura",   "CutSceneAuraEnd",      "IntroAuraEnd",     "IntroTranformPre",
        "ShowFusionFx",    "ActiveSuperAuraFX",    "ChangeDeadColor"};
    return names;
}

const std::vector<std::string>& FighterClipNames() {
    // The number of names sets the height of the contact sheet: 43 to 45 names need 15 rows in its
    // three groups, a 46th adds a row. "Idle" must stay a clip of each set, since the fighter
    // pictures are posed from it.
    static const std::vector<std::string> names = {"Idle",
                                                   "Prepare",
                                                   "Intro",
                                                   "Win",
                                                   "Block",
                                                   "Move_Forward",
                                                   "Move_Back",
                                                   "Move_Up",
                                                   "Move_Down",
                                                   "Dash",
                                                   "Atk_Combo_0",
                                                   "Atk_Combo_1",
                                                   "Atk_Combo_2",
                                                   "Atk_Combo_3",
                                                   "Counter_Prepare",
                                                   "Counter_Atk_0",
                                                   "Counter_Atk_1",
                                                   "Atk_Super_Begin",
                                                   "Atk_Super",
                                                   "Ki_Blast_0",
                                                   "Ki_Blast_1",
                                                   "Ki_Beam_Charge",
                                                   "Ki_Beam_Active",
                                                   "Charge",
                                                   "Charge_Repeat",
                                                   "Transform_Prepare",
                                                   "Transform",
                                                   "Special_Skill_Charge",
                                                   "Special_Skill",
                                                   "Special_Combo_Begin",
                                                   "Special_Combo_0",
                                                   "Special_Combo_1",
                                                   "Teleport",
                                                   "Teleport_End",
                                                   "Teleport_Atk_Up",
                                                   "Teleport_Atk_Down",
                                                   "Teleport_Atk_Forward",
                                                   "Teleport_Atk_Back",
                                                   "Hit_Back",
                                                   "Hit_Up",
                                                   "Hit_Hard",
                                                   "Fall",
                                                   "Dead"};
    return names;
}

void DrawColliderOutlines(engine::Painter& painter, const engine::Camera& camera, float width,
                          const std::function<bool(const engine::BoxCollider2D&)>& keep, bool sync) {
    // Shared between calls, hence the clear before each use; two threads must not run this
    // function at once.
    static std::vector<engine::ColliderOutline> outlines; // reused: no allocation per frame
    outlines.clear();
    // Must come before the outlines are fetched, or they would show where the colliders were
    // before their objects last moved.
    if (sync) engine::Physics2D::SyncTransforms();
    engine::Physics2D::GetColliderOutlines(outlines);
    engine::Vertex quad[6];
    for (const auto& o : outlines) {
        // With a filter given, an outline that has no collider is left out, as there is nothing to
        // ask the filter about. Without one it is drawn, in the body colour.
        if (keep && (!o.collider || !keep(*o.collider))) continue;
        // rfind with position 0 tests the start of the name only: "atk_hand" is an attack box,
        // "my_atk_hand" is not.
        bool attack = o.collider && o.collider->gameObject().name.rfind("atk_", 0) == 0;
        // The hurt box is drawn faint so the fighter stays readable under it; live attack boxes stand out.
        engine::Color c = attack ? engine::Color{1, 0.15f, 0.1f, 1} : engine::Color{0.2f, 1, 0.35f, 0.45f};
        engine::Vector2 p[4];
        for (int i = 0; i < 4; ++i) {
            engine::Vector3 s = camera.WorldToScreenPoint({o.corners[i].x, o.corners[i].y, 0});
            p[i] = {s.x, s.y};
        }
        // Each of the four edges becomes a thin rectangle of its own; the % 4 joins the last
        // corner back to the first.
        for (int i = 0; i < 4; ++i) {
            engine::Vector2 a = p[i], b = p[(i + 1) % 4];
            engine::Vector2 d{b.x - a.x, b.y - a.y};
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            // An edge with next to no length has no direction, and the division by len below would
            // blow up.
            if (len < 1e-3f) continue;
            // A vector across the edge, half the line width long. For an edge from (0, 0) to (10,
            // 0) and width 2 it is (0, 1), so the rectangle's corners are (0, 1), (10, 1), (10,
            // -1) and (0, -1).
            engine::Vector2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
            engine::Vector2 v[4] = {{a.x + n.x, a.y + n.y},
                                    {b.x + n.x, b.y + n.y},
                                    {b.x - n.x, b.y - n.y},
                                    {a.x - n.x, a.y - n.y}};
            // Two triangles that share the diagonal from corner 0 to corner 2.
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; ++k)
                quad[k] = engine::Vertex{v[order[k]], c, {0, 0}};
            painter.DrawGeometry("", quad, 6, nullptr, 0);
        }
    }
}

} // namespace vaeloria
