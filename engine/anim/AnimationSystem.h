#pragma once
// Advances every animator once per frame in FramePhase::ANIMATION: enabled animators on active objects, in
// creation order, by Time::deltaTime * speed. Animators register themselves when constructed; the list
// holds weak handles, so a destroyed animator simply drops out.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;

    // Called by the Animator constructor. An animator created during a walk is first advanced next frame.
    void Register(Animator* animator);
    // One frame of every animator; the phase hook calls it with Time::deltaTime.
    void AdvanceAll(float deltaTime);
    int animatorCount() const { return int(_animators.size()); }

    // True the first time a (kind, a, b) triple is seen in this engine: data warnings are logged once, not
    // every frame.
    bool FirstWarning(uint32_t kind, uint32_t a, uint32_t b);

private:
    Engine& _engine;
    int _hook = 0;
    std::vector<Ref<Animator>> _animators; // creation order
    std::unordered_set<uint64_t> _warned;
};

} // namespace engine
