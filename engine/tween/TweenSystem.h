#pragma once
// Owns every tween and advances them once per frame in FramePhase::TWEENS by Time::deltaTime (game time).
// Tweens live in reused slots: after warm-up the advance allocates nothing. Callbacks may create, kill or
// control tweens (their own too) while the advance runs; tweens created during it start advancing next frame.
//
// A tween bound to a target Object is dropped silently (no setter call, no callbacks) as soon as the target
// is destroyed or its destruction is requested. Use the Tween facade (Tween.h) to create tweens.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Drives one value. Called once with begin == true when the tween starts (read the start value there), then
// with begin == false and the eased progress (0 at start, 1 at end, may overshoot) to apply it.
using TweenDriver = std::function<void(bool begin, float eased)>;

class TweenSystem : public EngineService {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    // A playing tween of `duration` seconds (0 completes on its first advance). `target` may be null: such a
    // tween lives until it completes or is killed.
    TweenHandle Create(Object* target, float duration, TweenDriver driver);

    // Kill every tween with this tag / bound to this target (Transform tweens are bound to the Transform,
    // not its GameObject); returns how many.
    int KillByTag(std::string_view tag, bool complete = false);
    int KillTweensOf(const Object* target, bool complete = false);
    void KillAll();
    int activeCount() const;

    // One frame of tween time; the phase hook calls it with Time::deltaTime.
    void Advance(float deltaSeconds);

private:
    friend class TweenHandle;
    struct Slot {
        uint32_t generation = 1;
        bool live = false;
        bool fresh = false; // created during this advance; starts next frame
        bool hasTarget = false;
        ObjectId target;
        TweenDriver driver;
        std::function<void()> onStart, onUpdate, onComplete;
        std::string tag;
        double duration = 0, delay = 0, delayLeft = 0;
        double elapsed = 0; // within the current loop, 0..duration
        int loops = 1, loop = 0;
        LoopType loopType = LoopType::RESTART;
        Ease ease = Ease::LINEAR;
        int direction = 1;
        bool playing = true, started = false, completed = false, autoKill = true;
    };
    // Holds off slot reuse while callbacks run, so a callback that kills its own tween stays valid.
    struct Busy {
        TweenSystem& system;
        explicit Busy(TweenSystem& s) : system(s) { ++s._busy; }
        ~Busy();
    };

    Slot* Lookup(TweenHandle handle);
    const Slot* Lookup(TweenHandle handle) const;
    bool TargetAlive(const Slot& s) const;
    bool StillLive(uint32_t index, uint32_t generation) const;
    void Begin(uint32_t index);
    void ApplyValue(Slot& s);
    void Finish(uint32_t index); // at the end: OnComplete, then auto-kill
    void CompleteNow(uint32_t index);
    void Release(uint32_t index);
    void FlushReleased();

    Engine& _engine;
    int _hook = 0;
    std::deque<Slot> _slots; // a deque: growing never moves a slot whose callback is running
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _released; // killed while busy; reusable once no callback runs
    std::vector<uint32_t> _fresh;
    int _busy = 0;
    bool _advancing = false;
};

} // namespace engine
