/*
 * Passes calls on a handle through to the slot it names. The TweenSystem is found afresh on each
 * call and the slot is matched by index and generation, so no slot pointer is kept between calls.
 * Most set-up and play calls just store fields that TweenSystem::Advance reads later. Rewind,
 * Complete and Kill can run the driver or callbacks before they return.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// Without a current engine this yields null, so a handle that outlives the engine reads as dead.
TweenSystem* System() {
    return Engine::HasCurrent() ? Engine::Current().TryService<TweenSystem>() : nullptr;
}
} // namespace

// Looks the slot up; a dead handle makes every call below a no-op.
#define TWEEN_SLOT_OR(ret)                                                                                   \
    TweenSystem* sys = System();                                                                             \
    TweenSystem::Slot* s = sys ? sys->Lookup(*this) : nullptr;                                               \
    if (!s) return ret

TweenHandle& TweenHandle::SetEase(Ease ease) {
    TWEEN_SLOT_OR(*this);
    s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    TWEEN_SLOT_OR(*this);
    // Advance tests delayLeft before it tests started, so a delay set now would stall a running
    // tween.
    if (s->started) return *this;
    s->delay = s->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    TWEEN_SLOT_OR(*this);
    // Advance takes a negative count as endless; with 3 loops it finishes while loop is 2.
    s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    s->loopType = type;
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    TWEEN_SLOT_OR(*this);
    s->autoKill = autoKill;
    return *this;
}

TweenHandle& TweenHandle::SetTag(std::string tag) {
    TWEEN_SLOT_OR(*this);
    s->tag = std::move(tag);
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    TWEEN_SLOT_OR(*this);
    s->onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    TWEEN_SLOT_OR(*this);
    s->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    TWEEN_SLOT_OR(*this);
    s->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Play() {
    TWEEN_SLOT_OR();
    // A completed tween stays at its end until PlayBackwards or Rewind clears the flag.
    if (!s->completed) s->playing = true;
}

void TweenHandle::Pause() {
    TWEEN_SLOT_OR();
    s->playing = false;
}

void TweenHandle::PlayForward() {
    TWEEN_SLOT_OR();
    s->direction = 1;
    if (!s->completed) s->playing = true;
}

void TweenHandle::PlayBackwards() {
    TWEEN_SLOT_OR();
    s->direction = -1;
    s->delayLeft = 0; // the delay only holds back a forward start
    s->completed = false;
    // There is nothing to run back if the tween never started or already stands at the start of
    // loop 0.
    s->playing = s->started && (s->elapsed > 0 || s->loop > 0);
}

void TweenHandle::Rewind() {
    TWEEN_SLOT_OR();
    // The driver may kill this tween from inside ApplyValue; Busy keeps the running function from
    // being destroyed.
    TweenSystem::Busy busy(*sys);
    if (!sys->TargetAlive(*s)) {
        sys->Release(_index);
        return;
    }
    s->loop = 0;
    s->elapsed = 0;
    s->direction = 1;
    s->delayLeft = s->delay;
    s->completed = false;
    s->playing = false;
    // Before Begin the driver has not read a start value, so there is nothing to apply. started
    // stays set, so replaying does not call onStart again.
    if (s->started) sys->ApplyValue(*s);
}

void TweenHandle::Complete() {
    TWEEN_SLOT_OR();
    sys->CompleteNow(_index);
}

void TweenHandle::Kill(bool complete) {
    TWEEN_SLOT_OR();
    TweenSystem::Busy busy(*sys);
    if (complete) sys->CompleteNow(_index);
    // CompleteNow may have auto-killed the tween already; Release then returns early, and Busy has
    // kept the index from being reused in between.
    sys->Release(_index);
}

bool TweenHandle::IsActive() const {
    TweenSystem* sys = System();
    return sys && sys->Lookup(*this);
}

bool TweenHandle::IsPlaying() const {
    TweenSystem* sys = System();
    const TweenSystem::Slot* s = sys ? sys->Lookup(*this) : nullptr;
    return s && s->playing;
}

float TweenHandle::Elapsed() const {
    TweenSystem* sys = System();
    const TweenSystem::Slot* s = sys ? sys->Lookup(*this) : nullptr;
    // With a duration of 1.5, loop 2 and 0.5 into it, this gives 3.5.
    return s ? float(s->loop * s->duration + s->elapsed) : 0.0f;
}

#undef TWEEN_SLOT_OR

} // namespace engine
