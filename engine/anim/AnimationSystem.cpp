/*
 * Drives the registered animators from a hook on the animation phase. Animators are held by weak
 * handle, and dead entries are removed only after a walk, so indexes stay valid while handlers
 * run.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {
    _animators.reserve(64);
    _hook = engine.AddPhaseHook(FramePhase::ANIMATION, [this] { AdvanceAll(Time::deltaTime); });
}

AnimationSystem::~AnimationSystem() {
    // The hook captures this object, so it must not outlive it.
    _engine.RemovePhaseHook(_hook);
}

void AnimationSystem::Register(Animator* animator) {
    _animators.emplace_back(animator);
}

void AnimationSystem::AdvanceAll(float deltaTime) {
    // Index walk over the count at the start: an event handler may create animators (they start next frame).
    const size_t count = _animators.size();
    bool stale = false;
    for (size_t i = 0; i < count; ++i) {
        Animator* a = _animators[i].Get();
        if (!a) {
            stale = true;
            continue;
        }
        if (a->isActiveAndEnabled() && !a->IsDestroyRequested()) a->Advance(deltaTime * a->speed);
    }
    if (stale) std::erase_if(_animators, [](const Ref<Animator>& r) { return !r; });
}

bool AnimationSystem::FirstWarning(uint32_t kind, uint32_t a, uint32_t b) {
    // The pair fills the high and low halves of the key; mixing in the kind gives the same pair a
    // different key for each kind.
    uint64_t key = ((uint64_t(a) << 32) | b) ^ (uint64_t(kind) * 0x9E3779B97F4A7C15ull);
    return _warned.insert(key).second;
}

} // namespace engine
