// Animation cost per frame: 20 cut-out rigs of 14 parts, each part with rotation and position curves, an
// attack box track and a few events, looping. The battle budget needs two of these well under a microsecond
// each.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Handles the two messages named by the clips' events, so the handlers' work is part of the
// measured cost.
struct EventSink : Component {
    int hits = 0;
    EventSink() {
        RegisterMessage("OnHit", [this](const MessageArg&) { ++hits; });
        RegisterMessage("OnStep", [this](const MessageArg&) { ++hits; });
    }
};

// Builds two looping clips that differ only in name. Their paths must match the objects the
// benchmarks create under each rig's root (body/part0 and up, and hit_box). With 14 parts a clip
// has 42 curves, three per part.
std::shared_ptr<AnimatorController> MakeRigSet(int parts) {
    auto set = std::make_shared<AnimatorController>();
    for (const char* name : {"idle", "punch"}) {
        AnimationClip clip;
        clip.name = name;
        clip.length = 0.5f;
        clip.loop = true;
        for (int p = 0; p < parts; ++p) {
            std::string path = "body/part" + std::to_string(p);
            for (CurveProperty prop : {CurveProperty::ROTATION, CurveProperty::X, CurveProperty::Y}) {
                TransformCurve c;
                c.path = path;
                c.property = prop;
                // The first and last keys hold the same value and the last sits at the clip's
                // length, so the loop closes without a jump. The keys between them cover smooth,
                // linear and step interpolation.
                c.curve.keys = {{0.0f, 0.0f, Interpolation::SMOOTH},
                                {0.15f, 10.0f, Interpolation::LINEAR},
                                {0.3f, -5.0f, Interpolation::STEP},
                                {0.5f, 0.0f}};
                clip.curves.push_back(c);
            }
        }
        ActiveTrack box;
        box.path = "hit_box";
        // The box is on from 0.2 s to 0.3 s of each pass.
        box.keys = {{0.0f, false}, {0.2f, true}, {0.3f, false}};
        clip.activeTracks.push_back(box);
        clip.events = {{0.1f, "OnStep", {}}, {0.2f, "OnHit", 2}, {0.4f, "OnStep", {}}};
        set->AddClip(std::move(clip));
    }
    return set;
}
} // namespace

static void BM_AnimatorFrame20Rigs(benchmark::State& state) {
    Engine engine;
    // One controller is shared by all the rigs, so the clip data exists once and only the per-rig
    // state is multiplied.
    auto set = MakeRigSet(14);
    for (int i = 0; i < 20; ++i) {
        auto* root = GameObject::Create("rig" + std::to_string(i));
        auto* body = GameObject::Create("body", &root->transform());
        for (int p = 0; p < 14; ++p)
            GameObject::Create("part" + std::to_string(p), &body->transform());
        GameObject::Create("hit_box", &root->transform());
        root->AddComponent<EventSink>();
        root->AddComponent<Animator>()->SetRuntimeAnimatorController(set);
    }
    auto& system = engine.Service<AnimationSystem>();
    // At 1/60 s a step this is two seconds, or four passes of the half-second clip.
    for (int i = 0; i < 120; ++i)
        system.AdvanceAll(Time::deltaTime); // warm-up: every key and event passed
    for (auto _ : state)
        system.AdvanceAll(Time::deltaTime);
    // Twenty items per iteration make the reported rate one of rigs, which can be set against the
    // cost allowed for each.
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_AnimatorFrame20Rigs)->Unit(benchmark::kMicrosecond);

// Times Play alone; the animation system is not advanced here.
static void BM_AnimatorPlaySwitch(benchmark::State& state) {
    Engine engine;
    auto set = MakeRigSet(14);
    auto* root = GameObject::Create("rig");
    auto* body = GameObject::Create("body", &root->transform());
    for (int p = 0; p < 14; ++p)
        GameObject::Create("part" + std::to_string(p), &body->transform());
    GameObject::Create("hit_box", &root->transform());
    auto* animator = root->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(set);
    const int idle = Animator::StringToHash("idle"), punch = Animator::StringToHash("punch");
    bool flip = false;
    for (auto _ : state) {
        // Flipping before the choice makes the first call punch and then alternates, so each call
        // switches to the other clip. The 15 paths are the 14 parts and the hit box.
        animator->Play((flip = !flip) ? punch : idle); // binds 15 paths and poses the rig
    }
}
BENCHMARK(BM_AnimatorPlaySwitch)->Unit(benchmark::kMicrosecond);
