// The shipped looks: every form's skin and animation set load, cover every clip the states play, fit the
// rig, and time their blows so the hit index is chosen before a box goes live and no box outlives its clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/look/FighterLook.h"

using namespace engine;

namespace {

// The clip names the fighter states play.
const std::vector<std::string> STATE_CLIPS(vaeloria::AnimationIndex::CLIP_NAMES.begin(),
                                           vaeloria::AnimationIndex::CLIP_NAMES.end());

// Hit indices each blow selects (ATK_COMBO_1.. = 1..4, SUPER_ATK_0/1 = 6/7, SUPER_ATK_BEGIN = 8,
// SUPER_ATK_END = 9, TELEPORT_ATK = 10, COUNTER_ATK_0 = 12, SPECIAL_COMBO_0/END = 18/19, COUNTER_ATK_1 = 20).
const std::map<std::string, std::set<int>> BLOW_INDICES = {
    {"Atk_Combo_0", {1}},        {"Atk_Combo_1", {2}},        {"Atk_Combo_2", {3}},
    {"Atk_Combo_3", {4}},        {"Atk_Super_Begin", {8}},    {"Atk_Super", {6, 7, 9}},
    {"Teleport_Atk_Up", {10}},   {"Teleport_Atk_Down", {10}}, {"Teleport_Atk_Forward", {10}},
    {"Teleport_Atk_Back", {10}}, {"Counter_Atk_0", {12}},     {"Counter_Atk_1", {20}},
    {"Special_Combo_0", {18}},   {"Special_Combo_1", {19}}};

// Looks only at the last path segment, so a box counts wherever it hangs in the rig. Without a
// slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is tested. rfind from
// position 0 is a starts-with test: "arm/atk_hand_r" matches, "arm/my_atk_box" does not.
bool IsAttackBox(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1).rfind("atk_", 0) == 0;
}
bool IsHitEvent(const AnimationEvent& e) {
    return e.functionName == "SetHitDataIndex" || e.functionName == "SetHitDataAndRefresh";
}

// Each test gets a fixture of its own, so the engine is built anew before the body runs and no
// objects carry over from one test to the next.
class FighterLooks : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(FighterLooks, EveryFormLoadsAndCoversEveryStateClip) {
    // Equal sizes together with the containment check further down mean that neither list has a
    // name the other lacks, provided no name is repeated.
    EXPECT_EQ(vaeloria::FighterClipNames().size(), STATE_CLIPS.size());
    for (int id : vaeloria::RosterFighterIds()) {
        std::string asset = vaeloria::FighterConfigAsset(id);
        SCOPED_TRACE(asset);
        // Has to exist before the two loads, so that anything they log is caught and fails the
        // test at the end of the loop.
        LogCapture log;
        auto skin = RigSkin::Load(asset);
        auto set = AnimatorController::Load(asset);
        ASSERT_TRUE(skin && set);
        for (const std::string& name : STATE_CLIPS)
            EXPECT_TRUE(set->FindClip(name)) << name;
        for (const std::string& name : vaeloria::FighterClipNames())
            EXPECT_NE(std::find(STATE_CLIPS.begin(), STATE_CLIPS.end(), name), STATE_CLIPS.end()) << name;
        std::vector<std::string> errors;
        EXPECT_TRUE(skin->rig->CheckClips(*set, "Animator/" + asset, vaeloria::FighterClipEvents(), errors));
        for (const auto& e : errors)
            ADD_FAILURE() << e;
        // The streamed text is evaluated only when the expectation fails, so Lines()[0] is not
        // read from an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    }
}

// Walks each attack box track of each clip, finds the hit event that applies whenever the box goes
// live, and compares the collected indices with BLOW_INDICES. A new blow clip therefore needs an
// entry there.
TEST_F(FighterLooks, BlowsChooseTheirHitIndexBeforeTheBoxGoesLive) {
    for (int id : vaeloria::RosterFighterIds()) {
        std::string asset = vaeloria::FighterConfigAsset(id);
        auto set = AnimatorController::Load(asset);
        ASSERT_TRUE(set) << asset;
        for (const auto& clipPtr : set->clips()) {
            const AnimationClip& clip = *clipPtr;
            SCOPED_TRACE(asset + " " + clip.name);
            std::set<int> used;
            int liveTracks = 0;
            for (const ActiveTrack& track : clip.activeTracks) {
                if (!IsAttackBox(track.path)) continue;
                ++liveTracks;
                ASSERT_FALSE(track.keys.empty());
                EXPECT_FALSE(track.keys.front().active) << track.path << " starts live";
                EXPECT_FALSE(track.keys.back().active) << track.path << " is still live at the end";
                // Time of the latest key that switched the box off, or 0 before the first. It
                // opens the window in which the next hit index must be chosen.
                float previousOff = 0.0f;
                for (size_t k = 0; k < track.keys.size(); ++k) {
                    if (!track.keys[k].active) {
                        previousOff = track.keys[k].time;
                        continue;
                    }
                    float on = track.keys[k].time;
                    // A key that switches on needs a following key to end it, and the reads of k +
                    // 1 below depend on that.
                    ASSERT_LT(k + 1, track.keys.size());
                    // At 60 frames a second a shorter window could fall between two steps, and the
                    // blow would never touch anyone.
                    EXPECT_GE(track.keys[k + 1].time - on, 1.0f / 60.0f) << "live for less than a frame";
                    EXPECT_LE(track.keys[k + 1].time, clip.length);
                    const AnimationEvent* chosen = nullptr;
                    // The last listed match wins. With the box off since 0.20 and live at 0.30, an
                    // event at 0.25 counts, while one at 0.10 belongs to the previous swing and
                    // one at 0.35 comes too late. A box that goes live twice thus needs an index
                    // for each time.
                    for (const AnimationEvent& e : clip.events)
                        if (IsHitEvent(e) && e.time <= on && e.time >= previousOff) chosen = &e;
                    ASSERT_TRUE(chosen)
                        << track.path << " goes live at " << on << " with no hit index before it";
                    // Checked first because std::get throws if the event carries another type of
                    // argument.
                    ASSERT_TRUE(std::holds_alternative<int>(chosen->arg));
                    used.insert(std::get<int>(chosen->arg));
                }
            }
            auto expected = BLOW_INDICES.find(clip.name);
            // Here even an attack box track that never switches on counts as an error, since
            // liveTracks counts tracks and not live windows.
            if (expected == BLOW_INDICES.end()) {
                EXPECT_EQ(liveTracks, 0) << "only blows switch attack boxes on";
            } else {
                // Exact equality catches missing and surplus indices alike. Each live window adds
                // one index, so Atk_Super with {6, 7, 9} needs at least three windows.
                EXPECT_EQ(used, expected->second);
            }
        }
    }
}

// Bounds are inclusive and in seconds. The loop flag matters as much as the length: a one-shot
// clip marked as looping would not come to an end, and a held pose that does not loop would stop.
TEST_F(FighterLooks, ClipLengthsFitTheirStates) {
    struct Range {
        std::vector<std::string> clips;
        float lo, hi;
        bool loop;
    };
    const Range ranges[] = {
        {{"Atk_Combo_0", "Atk_Combo_1", "Atk_Combo_2", "Atk_Combo_3"}, 0.35f, 0.5f, false},
        {{"Hit_Back", "Hit_Up", "Hit_Hard"}, 0.4f, 0.6f, false},
        {{"Intro"}, 1.5f, 2.5f, false},
        {{"Idle", "Move_Forward", "Move_Back", "Move_Up", "Move_Down", "Charge", "Charge_Repeat", "Block",
          "Ki_Beam_Active", "Counter_Prepare", "Prepare"},
         0.2f,
         2.0f,
         true},
    };
    for (int id : vaeloria::RosterFighterIds()) {
        auto set = AnimatorController::Load(vaeloria::FighterConfigAsset(id));
        ASSERT_TRUE(set);
        for (const Range& r : ranges)
            for (const std::string& name : r.clips) {
                const AnimationClip* clip = set->FindClip(name);
                ASSERT_TRUE(clip) << name;
                EXPECT_GE(clip->length, r.lo) << set->name << " " << name;
                EXPECT_LE(clip->length, r.hi) << set->name << " " << name;
                EXPECT_EQ(clip->loop, r.loop) << set->name << " " << name;
            }
        EXPECT_EQ(set->defaultClip()->name, "Idle");
    }
}

// A stand-in for the fighter's handlers: records the hit index and, for each frame, whether the box was live.
struct HitIndexProbe : Component {
    // Starts at 0, which no blow in BLOW_INDICES uses, so a box that goes live before any hit
    // event is told apart from one with a chosen index.
    int index = 0;
    std::vector<std::string> effects;
    // Registers one handler for every event name a fighter clip may send. The name is captured by
    // value because the handler outlives the loop variable. An event with an int argument sets the
    // index; any other is recorded by name.
    HitIndexProbe() {
        for (const std::string& name : vaeloria::FighterClipEvents())
            RegisterMessage(name, [this, name](const MessageArg& arg) {
                if (auto* i = std::get_if<int>(&arg))
                    index = *i;
                else
                    effects.push_back(name);
            });
    }
};

TEST_F(FighterLooks, PlayedBlowSetsItsIndexFirstAndSwitchesItsBoxOffByTheEnd) {
    GameObject* fighter = GameObject::Create("fighter");
    auto* probe = fighter->AddComponent<HitIndexProbe>();
    vaeloria::FighterLook look = vaeloria::BuildFighterLook(fighter, "kael");
    ASSERT_TRUE(look.ok());
    GameObject& box = look.rig->Node("atk_hand_r")->gameObject();
    engine.StepFrames(3);
    look.animator->Play("Atk_Combo_0");
    int liveFrames = 0;
    // The cap of 40 frames, about 0.67 s at 60 a second, lies above the 0.5 s allowed for combo
    // clips and keeps a clip that never finishes from hanging the test.
    for (int frame = 0; frame < 40 && !look.animator->IsFinished(); ++frame) {
        engine.Step();
        // Read after the step, so the probe has already received the events of that frame. An
        // event and a box switch falling in the same frame must still arrive in that order.
        if (box.activeSelf()) {
            ++liveFrames;
            EXPECT_EQ(probe->index, 1) << "box live before the hit index was chosen";
        }
    }
    // The loop also ends at its frame cap, so this tells a finished clip from one that ran out of
    // frames.
    EXPECT_TRUE(look.animator->IsFinished());
    EXPECT_GE(liveFrames, 3);
    EXPECT_FALSE(box.activeSelf());

    // Effect events of a clip reach the fighter's components by name.
    look.animator->Play("Transform");
    engine.StepFrames(30);
    EXPECT_NE(std::find(probe->effects.begin(), probe->effects.end(), "ShowFusionFx"), probe->effects.end());
}

TEST_F(FighterLooks, MissingClipLogsOnceAndKeepsPlaying) {
    GameObject* fighter = GameObject::Create("fighter");
    fighter->AddComponent<HitIndexProbe>();
    vaeloria::FighterLook look = vaeloria::BuildFighterLook(fighter, "orrin");
    ASSERT_TRUE(look.ok());
    look.animator->Play("Block");
    engine.StepFrames(5);
    Transform* torso = look.rig->Node("torso");
    float before = torso->localRotation;
    // Opened only after Block is playing, so the count below covers nothing but the two requests
    // for the missing clip.
    LogCapture log;
    look.animator->Play("Atk_Combo_9");
    look.animator->Play("Atk_Combo_9");
    EXPECT_EQ(log.Lines().size(), 1u);
    // The failed request must leave the current clip in place, so the fighter holds its block and
    // does not fall back to the default.
    EXPECT_EQ(look.animator->GetCurrentClip()->name, "Block");
    EXPECT_NEAR(torso->localRotation, before, 3.0f); // still the block pose, not a reset rig
}

TEST_F(FighterLooks, FacingLeftMirrorsTheLiveBox) {
    GameObject* fighter = GameObject::Create("fighter");
    fighter->AddComponent<HitIndexProbe>();
    vaeloria::FighterLook look = vaeloria::BuildFighterLook(fighter, "talia");
    ASSERT_TRUE(look.ok());
    const AnimationClip* kick = look.animator->runtimeAnimatorController()->FindClip("Atk_Combo_2");
    ASSERT_TRUE(kick);
    // Key 0 is off, key 1 switches the box on and key 2 switches it off, so the midpoint is surely
    // live: keys at 0.20 and 0.30 give 0.25. Tracks with a single key never switch and are
    // skipped.
    float live = 0;
    for (const ActiveTrack& t : kick->activeTracks)
        if (t.keys.size() > 1) live = 0.5f * (t.keys[1].time + t.keys[2].time);
    // Poses the rig at that time directly, so the test does not depend on which frame a played
    // clip would land on.
    look.animator->Sample(*kick, live);
    Transform* foot = look.rig->Node("atk_foot_r");
    ASSERT_TRUE(foot->gameObject().activeSelf());
    float right = foot->position().x;
    EXPECT_GT(right, 0.3f); // the kick reaches in front
    look.rig->topBone()->localScale.x = -1;
    // An exact change of sign holds only while the top bone sits at world x = 0; a fighter placed
    // elsewhere would be mirrored about its own position.
    EXPECT_NEAR(foot->position().x, -right, 1e-4f);
}

TEST_F(FighterLooks, EveryPartDrawsOnTheCharacterLayerAndTwoFightersDoNotInterleave) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto la = vaeloria::BuildFighterLook(a, "kael", 0);
    auto lb = vaeloria::BuildFighterLook(b, "nyx", 100);
    ASSERT_TRUE(la.ok() && lb.ok());
    // Both start far outside the orders expected here, so the first part of each fighter replaces
    // them.
    int maxA = -1000, minB = 1000;
    for (auto& p : la.rig->partRenderers()) {
        EXPECT_EQ(p->sortingLayerName, "CHARACTER");
        maxA = std::max(maxA, p->sortingOrder);
    }
    for (auto& p : lb.rig->partRenderers())
        minB = std::min(minB, p->sortingOrder);
    // The highest order of one fighter must stay below the lowest of the other. If the parts of a
    // reached 100 or more, they could slip between those of b.
    EXPECT_LT(maxA, minB);
}

TEST_F(FighterLooks, ChangingFormKeepsTheBlowAndChangesTheLook) {
    GameObject* fighter = GameObject::Create("fighter");
    fighter->AddComponent<HitIndexProbe>();
    vaeloria::FighterLook look = vaeloria::BuildFighterLook(fighter, "kael");
    ASSERT_TRUE(look.ok());
    look.animator->Play("Atk_Combo_2");
    engine.StepFrames(6);
    // Taken in the middle of the blow, so a form change that restarted the clip would show up as a
    // drop towards 0.
    float t = look.animator->normalizedTime();
    std::string hairBefore = look.rig->Node("hair")->gameObject().GetComponent<SpriteRenderer>()->sprite;
    ASSERT_TRUE(vaeloria::ChangeFighterLook(look, "kael_ascended"));
    EXPECT_EQ(look.animator->GetCurrentClip()->name, "Atk_Combo_2");
    // The time is compared as a fraction of the clip, which is what must carry over when the new
    // form brings its own animation set.
    EXPECT_NEAR(look.animator->normalizedTime(), t, 1e-4f);
    EXPECT_NE(look.rig->Node("hair")->gameObject().GetComponent<SpriteRenderer>()->sprite, hairBefore);
    EXPECT_EQ(look.animator->runtimeAnimatorController()->name, "kael_ascended");
    // Opened after the successful change, so the line expected below can only come from the
    // unknown form.
    LogCapture log;
    EXPECT_FALSE(vaeloria::ChangeFighterLook(look, "no_such_form"));
    EXPECT_FALSE(log.Lines().empty());
}

// Uses no fixture, so the id lookups have to work without an engine having been built.
TEST(FighterLookIds, RosterIdsMapToTheirForms) {
    EXPECT_EQ(vaeloria::FighterConfigAsset(11000000), "kael");
    EXPECT_EQ(vaeloria::FighterConfigAsset(22100000), "grax_overlord");
    // An id outside the roster gives an empty name, which callers can test for.
    EXPECT_EQ(vaeloria::FighterConfigAsset(1234), "");
    EXPECT_EQ(vaeloria::RosterFighterIds().size(), 19u);
}

} // namespace
