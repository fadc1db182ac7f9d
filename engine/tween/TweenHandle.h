#pragma once
// A weak handle to one tween of the TweenSystem. It reads dead (IsActive false, every call a no-op) once the
// tween is killed, auto-killed on completion, or dropped because its target object was destroyed.
//
// Set a tween up right after creating it (ease, delay, loops, callbacks); the control calls (Play, Pause,
// Rewind, ...) may be used at any time, also from inside tween callbacks.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    RESTART, // every loop runs start -> end
    YOYO,    // odd loops run end -> start
};

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}

    // --- set-up (chainable) ---
    TweenHandle& SetEase(Ease ease);
    // Seconds of game time before the tween starts (reads its start value, calls OnStart). Ignored once
    // started.
    TweenHandle& SetDelay(float seconds);
    // `count` plays of the whole duration (0 counts as 1); -1 loops forever (OnComplete then never fires by
    // itself).
    TweenHandle& SetLoops(int count, LoopType type = LoopType::RESTART);
    // true (default): the tween is killed when it completes. false: it stays at its end, paused, so it can be
    // played backwards later (UI transitions).
    TweenHandle& SetAutoKill(bool autoKill);
    TweenHandle& SetTag(std::string tag);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn); // after the value is applied, every advance
    TweenHandle& OnComplete(std::function<void()> fn);

    // --- control ---
    void Play(); // resumes in the current direction
    void Pause();
    void PlayForward();   // resumes towards the end
    void PlayBackwards(); // runs back towards the start from where it is; stops, paused, at the start
    void Rewind();        // jumps to the start (value applied, delay re-armed) and pauses
    void Complete();      // jumps to the end and fires OnComplete once; auto-kill then applies
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played from the start, delay excluded, completed loops included.
    float Elapsed() const;

    uint32_t index() const { return _index; }
    uint32_t generation() const { return _generation; }
    bool operator==(const TweenHandle&) const = default;

private:
    uint32_t _index = 0;
    uint32_t _generation = 0; // 0 never matches a live tween
};

} // namespace engine
