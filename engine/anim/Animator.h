#pragma once
// Plays the clips of an AnimatorController on this object's rig. The AnimationSystem advances every enabled
// animator on an active object once per frame (FramePhase::ANIMATION, creation order) by
// Time::deltaTime * speed, fires the clip events passed on the way, then poses the rig.
//
// Events fire exactly once per pass over their time, in time order: an event at the start time fires on the
// first advance after Play, a looping clip fires the events on both sides of a wrap, and a clamped clip fires
// an event placed exactly at its end. When a handler calls Play (or swaps the controller), the old clip's
// remaining events of that step are dropped and the new clip starts from its start time on the next frame.
//
// Active tracks are applied when a clip starts (their value at the start time) and whenever a key is passed.
// Leaving a clip returns the children its active tracks drive to the value of their first key, unless the new
// clip drives them too, so an interrupted attack never leaves its attack box on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T> class FieldBuilder;

class Animator : public Component {
public:
    // "speed", and "controller": an animation set loaded from "Animator/<name>"; registered by
    // RegisterAnimComponents().
    static void DeclareFields(FieldBuilder<Animator>& fields);

    // Stable 32-bit FNV-1a of the bytes of `name`, as an int: the same in every run and on every platform.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= uint8_t(c);
            h *= 16777619u;
        }
        return int(h);
    }

    // Receives sprite keys: (target transform, sprite asset path). Without a sink (the default, or after
    // passing nullptr) the target object receives SendMessage("SetSprite", path). Called only when the key
    // in force changes. Process-wide: the render module installs it once.
    using SpriteSink = std::function<void(Transform&, const std::string&)>;
    static void SetSpriteSink(SpriteSink sink);

    float speed = 1.0f; // multiplies Time::deltaTime; 0 freezes the pose and the events. Not negative.

    Animator();

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return _controller; }
    // Keeps playing the current clip (at the same time) if the new set has a clip of that name; otherwise
    // starts the new set's default clip. Null stops playing.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Starts the clip `hash` at `normalizedTime` (0..1 of its length; a looping clip may start past 1).
    // Playing the current clip again restarts it. An unknown hash logs once and keeps the current clip.
    void Play(int hash, float normalizedTime = 0.0f);
    void Play(std::string_view clipName, float normalizedTime = 0.0f) {
        Play(StringToHash(clipName), normalizedTime);
    }
    bool HasState(int hash) const { return _controller && _controller->FindClip(hash); }

    // 0 and null when nothing plays.
    int GetCurrentClipHash() const { return _clip ? _clip->nameHash() : 0; }
    const AnimationClip* GetCurrentClip() const { return _clip; }
    // Time over length. A clamped clip stays at 1 once at its end; a looping one counts cycles (2.5 = half
    // way through its third pass).
    float normalizedTime() const;
    // True once a clamped clip has reached its end. Always false for looping clips.
    bool IsFinished() const;

    // Moves the current clip on by `seconds` (already scaled by the caller), fires events, then poses the
    // rig. The AnimationSystem calls it with Time::deltaTime * speed; tools and tests may call it directly.
    void Advance(float seconds);

    // Poses the rig with `clip` at `time` seconds (curves, active and sprite tracks), without events and
    // without touching what this animator plays. For tools (contact sheets); resolves paths on every call.
    void Sample(const AnimationClip& clip, float time);

private:
    void StartClip(const AnimationClip* clip, double time, int cycles);
    void LeaveClip(const AnimationClip* next);
    void Bind(const AnimationClip& clip);
    // Fires events in (from, to], or [from, to] when `inclusive`. False when a handler switched clips.
    bool FireEvents(double from, double to, bool inclusive);
    void ApplyPose(bool force);
    static void ApplyCurves(const AnimationClip& clip, const std::vector<Ref<Transform>>& bound, float time);

    std::shared_ptr<const AnimatorController> _controller;
    const AnimationClip* _clip = nullptr; // owned by _controller
    double _time = 0.0;                   // seconds into the current pass; double so long clips do not drift
    int _cycles = 0;                      // completed passes of a looping clip
    bool _startPending = false;           // events at the start time are still due
    uint32_t _playSerial = 0; // bumped by every clip start, so an advance notices a Play inside it
    // Per clip start, reused so that switching clips does not allocate after warm-up.
    std::vector<Ref<Transform>> _bound; // by AnimationClip::paths() index; a destroyed child reads null
    std::vector<int> _activeKey;        // key in force per active track, -1 before any
    std::vector<int> _spriteKey;        // key in force per sprite track, -1 before any
};

} // namespace engine
