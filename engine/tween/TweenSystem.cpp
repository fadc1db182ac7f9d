/*
 * Runs tweens in a deque of reused slots, where a handle is valid only while its generation
 * matches. Create fills a slot; the phase hook then calls Advance, which takes a playing slot
 * through delay, Begin, the time and loop step, ApplyValue, onUpdate and Finish. Drivers and
 * callbacks may kill their own tween, so liveness is checked again after such calls before the
 * slot is used further. Release makes handles dead at once, but while a Busy scope is open the
 * slot's functions and index are held back until the outermost scope closes.
 */
#include "engine/tween/TweenSystem.h"

#include <cassert>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Elapsed time is summed from float frame steps; a boundary is reached within this margin.
constexpr double EPS = Time::EPSILON;
} // namespace

TweenSystem::TweenSystem(Engine& engine) : _engine(engine) {
    _free.reserve(64);
    _released.reserve(64);
    _fresh.reserve(64);
    _hook = _engine.AddPhaseHook(FramePhase::TWEENS, [this] { Advance(Time::deltaTime); });
}

TweenSystem::~TweenSystem() {
    // The hook's lambda captures this, so it must not outlive the system.
    _engine.RemovePhaseHook(_hook);
}

TweenSystem::Busy::~Busy() {
    // Scopes nest, as when Kill calls CompleteNow; just the outermost one flushes.
    if (--system._busy == 0) system.FlushReleased();
}

TweenHandle TweenSystem::Create(Object* target, float duration, TweenDriver driver) {
    assert(driver && "a tween needs a driver");
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = uint32_t(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[index];
    // The reset wipes the previous tween's settings, but the generation has to survive it, or old
    // handles could match the new tween.
    uint32_t generation = s.generation;
    s = Slot{};
    s.generation = generation;
    s.live = true;
    s.hasTarget = target != nullptr;
    s.target = target ? target->GetInstanceId() : ObjectId{};
    s.driver = std::move(driver);
    s.duration = duration > 0 ? duration : 0;
    // Advance fixes its slot count up front, which leaves out appended slots, but a reused index
    // ahead of the loop would still be visited. The flag makes both wait for the next frame.
    if (_advancing) {
        s.fresh = true;
        _fresh.push_back(index);
    }
    return {index, generation};
}

TweenSystem::Slot* TweenSystem::Lookup(TweenHandle h) {
    if (h.index() >= _slots.size()) return nullptr;
    Slot& s = _slots[h.index()];
    return s.live && s.generation == h.generation() ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Lookup(TweenHandle h) const {
    return const_cast<TweenSystem*>(this)->Lookup(h);
}

bool TweenSystem::StillLive(uint32_t index, uint32_t generation) const {
    const Slot& s = _slots[index];
    return s.live && s.generation == generation;
}

bool TweenSystem::TargetAlive(const Slot& s) const {
    // hasTarget tells a tween made without a target from one whose target is gone.
    if (!s.hasTarget) return true;
    Object* o = Object::Resolve(s.target);
    return o && !o->IsDestroyRequested();
}

void TweenSystem::Begin(uint32_t index) {
    Slot& s = _slots[index];
    uint32_t gen = s.generation;
    // Set before the driver and onStart run, so a Complete call from inside them does not begin
    // the tween a second time.
    s.started = true;
    s.driver(true, 0.0f);
    if (s.onStart && StillLive(index, gen)) s.onStart();
}

void TweenSystem::ApplyValue(Slot& s) {
    // A zero duration counts as fully played, which avoids 0/0. On odd YOYO loops progress is
    // mirrored before easing: 0.25 of the way through loop 1 gives 0.75.
    double f = s.duration > 0 ? s.elapsed / s.duration : 1.0;
    if (s.loopType == LoopType::YOYO && (s.loop & 1)) f = 1.0 - f;
    s.driver(false, EaseEvaluate(s.ease, float(f)));
}

void TweenSystem::Finish(uint32_t index) {
    Slot& s = _slots[index];
    uint32_t gen = s.generation;
    s.completed = true;
    s.playing = false;
    if (s.onComplete) s.onComplete();
    // completed is read again because onComplete may call Rewind or PlayBackwards, which clear it
    // and so keep the tween alive.
    if (StillLive(index, gen) && s.autoKill && s.completed) Release(index);
}

void TweenSystem::CompleteNow(uint32_t index) {
    Busy busy(*this);
    Slot& s = _slots[index];
    uint32_t gen = s.generation;
    if (!TargetAlive(s)) {
        Release(index);
        return;
    }
    if (s.completed) return;
    // The driver must read its start value before a value can be applied; onStart is not called on
    // this path.
    if (!s.started) {
        s.started = true;
        s.driver(true, 0.0f);
        if (!StillLive(index, gen)) return;
    }
    // A finite YOYO of 2 loops ends on loop 1, back at its start value. An endless one caught in
    // loop 1 moves to loop 2, so that it lands on the end value.
    if (s.loops > 0)
        s.loop = s.loops - 1; // an endless tween ends at the end of its current loop
    else if (s.loopType == LoopType::YOYO && (s.loop & 1))
        ++s.loop;
    s.elapsed = s.duration;
    s.delayLeft = 0;
    s.direction = 1;
    ApplyValue(s);
    if (StillLive(index, gen)) Finish(index);
}

void TweenSystem::Release(uint32_t index) {
    Slot& s = _slots[index];
    if (!s.live) return;
    s.live = false;
    // On wrap-around 0 is skipped, because a default-constructed handle carries generation 0.
    if (++s.generation == 0) s.generation = 1;
    // One of this slot's functions may be executing right now; clearing it here would destroy it
    // mid-call.
    if (_busy > 0) {
        _released.push_back(index);
        return;
    }
    s.driver = nullptr;
    s.onStart = s.onUpdate = s.onComplete = nullptr;
    _free.push_back(index);
}

void TweenSystem::FlushReleased() {
    for (uint32_t index : _released) {
        Slot& s = _slots[index];
        s.driver = nullptr;
        s.onStart = s.onUpdate = s.onComplete = nullptr;
        _free.push_back(index);
    }
    _released.clear();
}

void TweenSystem::Advance(float deltaSeconds) {
    Busy busy(*this);
    _advancing = true;
    const size_t count = _slots.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& s = _slots[i];
        if (!s.live || s.fresh || !s.playing) continue;
        const uint32_t index = uint32_t(i), gen = s.generation;
        if (!TargetAlive(s)) {
            Release(index);
            continue;
        }
        double step = deltaSeconds;
        if (s.direction > 0 && s.delayLeft > 0) {
            s.delayLeft -= step;
            if (s.delayLeft > EPS) continue;
            // Time beyond the delay goes into the tween: 0.010 s left and a 0.016 s step leave
            // 0.006 s to play.
            step = s.delayLeft < 0 ? -s.delayLeft : 0.0;
            s.delayLeft = 0;
        }
        if (!s.started) {
            Begin(index);
            // onStart may have killed or paused the tween.
            if (!StillLive(index, gen) || !s.playing) continue;
        }
        bool finished = false, atStart = false;
        s.elapsed += step * s.direction;
        if (s.direction > 0 && s.elapsed >= s.duration - EPS) {
            if (s.loops >= 0 && s.loop >= s.loops - 1) {
                s.elapsed = s.duration;
                finished = true;
            } else {
                // The overshoot carries into the next loop: with duration 1, an elapsed of 1.02
                // becomes 0.02. The clamp covers a boundary reached slightly early, within EPS.
                ++s.loop;
                s.elapsed = std::max(0.0, s.elapsed - s.duration);
            }
        } else if (s.direction < 0 && s.elapsed <= EPS) {
            // Going backwards, the step enters the previous loop from its end: -0.02 in loop 1
            // becomes 0.98 in loop 0.
            if (s.loop > 0) {
                --s.loop;
                s.elapsed = std::max(0.0, s.elapsed + s.duration);
            } else {
                s.elapsed = 0;
                atStart = true;
            }
        }
        ApplyValue(s);
        if (!StillLive(index, gen)) continue;
        if (s.onUpdate) {
            s.onUpdate();
            if (!StillLive(index, gen)) continue;
        }
        // The direction is tested again because the driver or onUpdate may have reversed the tween
        // since the flags were set.
        if (finished && s.direction > 0)
            Finish(index);
        else if (atStart && s.direction < 0)
            s.playing = false;
    }
    for (uint32_t index : _fresh)
        _slots[index].fresh = false;
    _fresh.clear();
    _advancing = false;
}

int TweenSystem::KillByTag(std::string_view tag, bool complete) {
    Busy busy(*this);
    int killed = 0;
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        if (!s.live || s.tag != tag) continue;
        if (complete) CompleteNow(uint32_t(i));
        // Does nothing if CompleteNow already released the slot; the tween is counted either way.
        Release(uint32_t(i));
        ++killed;
    }
    return killed;
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    // The id is copied first, so target is not read again after CompleteNow has run callbacks.
    const ObjectId id = target->GetInstanceId();
    int killed = 0;
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        if (!s.live || !s.hasTarget || !(s.target == id)) continue;
        if (complete) CompleteNow(uint32_t(i));
        Release(uint32_t(i));
        ++killed;
    }
    return killed;
}

void TweenSystem::KillAll() {
    // Keeps released functions intact when this is called from inside a callback.
    Busy busy(*this);
    for (size_t i = 0; i < _slots.size(); ++i)
        Release(uint32_t(i));
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const Slot& s : _slots)
        n += s.live ? 1 : 0;
    return n;
}

} // namespace engine
