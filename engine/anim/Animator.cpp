/*
 * Turns the time of one current clip into events, transform values, on/off states and sprite
 * changes. Play and a controller swap leave the old clip through LeaveClip, then enter the next
 * through StartClip, which binds paths to transforms and poses at once. Advance moves the clock,
 * fires the events it passed and poses again. A handler may start another clip in the middle of
 * that step, so _playSerial is compared after each message and a change ends the step. The
 * bindings and key indexes belong to the current clip alone.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/FieldSet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::DeclareFields(FieldBuilder<Animator>& fields) {
    fields.Field("speed", &Animator::speed)
        .Deserialize([](Animator& a, const nlohmann::json& j, DecodeContext& ctx) {
            auto it = j.find("controller");
            // A missing controller is valid data and leaves the animator as it was; a wrong type
            // or an unknown name fails the decode.
            if (it == j.end()) return true;
            if (!it->is_string()) return ctx.Expected("a controller name", *it);
            auto controller = AnimatorController::Load(it->get<std::string>());
            if (!controller) return ctx.Fail("no animation set 'Animator/" + it->get<std::string>() + "'");
            a.SetRuntimeAnimatorController(controller);
            return true;
        });
}

namespace {

// A function-local static is built on first use, so installing a sink does not depend on the order
// in which other statics are initialised.
Animator::SpriteSink& Sink() {
    static Animator::SpriteSink sink;
    return sink;
}

// Accumulated frame times land a hair either side of authored key times; within this, a key counts as passed.
constexpr double EPS = Time::EPSILON;
// A looping clip wraps at most this many times per advance with events; beyond it the rest is skipped.
constexpr int MAX_WRAPS_PER_ADVANCE = 16;

enum WarningKind : uint32_t { NO_HANDLER = 1, UNKNOWN_CLIP, NO_CONTROLLER, MISSING_PATH };

// Index of the key in force at `time` (the first key before the first key's time).
template <class K> int KeyAt(const std::vector<K>& keys, double time) {
    // With keys at 0, 0.5 and 1, time 0.5 finds the key at 1 and steps back to index 1. A time
    // before the first key would give -1 and is raised to 0. Callers index with the result, so a
    // track needs at least one key.
    auto next = std::upper_bound(keys.begin(), keys.end(), time + EPS,
                                 [](double t, const K& k) { return t < double(k.time); });
    return std::max(0, int(next - keys.begin()) - 1);
}

void DeliverSprite(Transform& target, const std::string& sprite) {
    if (Sink())
        Sink()(target, sprite);
    else
        target.gameObject().SendMessage("SetSprite", MessageArg(sprite));
}

uint32_t Hash(std::string_view s) {
    return uint32_t(Animator::StringToHash(s));
}

} // namespace

void Animator::SetSpriteSink(SpriteSink sink) {
    Sink() = std::move(sink);
}

Animator::Animator() {
    // Registration goes through the current engine, so one must exist before an animator is
    // constructed.
    Engine::Current().Service<AnimationSystem>().Register(this);
    _bound.reserve(16);
    _activeKey.reserve(8);
    _spriteKey.reserve(8);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    auto previous = std::move(_controller); // keeps the old clips alive until we have left them
    _controller = std::move(controller);
    const AnimationClip* same = (_clip && _controller) ? _controller->FindClip(_clip->nameHash()) : nullptr;
    // The position carries over as a fraction: 0.5 seconds into a 2 second clip becomes 1 second
    // into a 4 second one.
    if (same) {
        // Same clip name in the new set: carry on at the same point of the pass.
        double fraction = _clip->length > 0 ? _time / _clip->length : 0.0;
        // StartClip marks start events as due, which would fire an event at the current time a
        // second time. Restoring the flag keeps whatever was true before the swap.
        bool pending = _startPending;
        LeaveClip(same);
        StartClip(same, std::clamp(fraction, 0.0, 1.0) * same->length, _cycles);
        _startPending = pending;
        return;
    }
    const AnimationClip* next = _controller ? _controller->defaultClip() : nullptr;
    LeaveClip(next);
    if (next) {
        StartClip(next, 0.0, 0);
    } else {
        _clip = nullptr;
        // No StartClip runs here, so the serial is bumped by hand. A FireEvents call further up
        // the stack then stops before it reads the old clip, which may be freed on return.
        ++_playSerial;
    }
}

void Animator::Play(int hash, float normalizedTime) {
    if (!_controller) {
        auto& system = Engine::Current().Service<AnimationSystem>();
        if (system.FirstWarning(NO_CONTROLLER, GetInstanceId().index, uint32_t(hash)))
            Log::Warning("[Anim] '" + gameObject().name + "': Play(" + std::to_string(hash) +
                         ") with no animator controller");
        return;
    }
    const AnimationClip* clip = _controller->FindClip(hash);
    if (!clip) {
        auto& system = Engine::Current().Service<AnimationSystem>();
        // The key uses the controller's name and not this object, so many animators sharing a
        // controller log a bad hash once between them.
        if (system.FirstWarning(UNKNOWN_CLIP, Hash(_controller->name), uint32_t(hash)))
            Log::Warning("[Anim] '" + gameObject().name + "': controller '" + _controller->name +
                         "' has no clip with hash " + std::to_string(hash) + "; keeping the current clip");
        return;
    }
    double nt = std::max(0.0f, normalizedTime);
    int cycles = 0;
    if (clip->loop) {
        // For a looping clip 2.5 becomes two completed cycles and a position of 0.5.
        cycles = int(std::floor(nt));
        nt -= cycles;
    } else {
        nt = std::min(nt, 1.0);
    }
    // Must come before StartClip, because binding the new clip overwrites the transforms that
    // LeaveClip uses to reset the old one's children.
    LeaveClip(clip);
    StartClip(clip, nt * clip->length, cycles);
}

float Animator::normalizedTime() const {
    if (!_clip) return 0.0f;
    double pass = _time / _clip->length;
    return float(_clip->loop ? _cycles + pass : std::min(pass, 1.0));
}

bool Animator::IsFinished() const {
    return _clip && !_clip->loop && _time + EPS >= _clip->length;
}

// The key indexes are reset by Bind, so it has to run before the forced pose. Posing here means
// the rig shows the new clip at once, while its start events wait for the next Advance.
void Animator::StartClip(const AnimationClip* clip, double time, int cycles) {
    _clip = clip;
    _time = time;
    _cycles = cycles;
    _startPending = true;
    ++_playSerial;
    Bind(*clip);
    ApplyPose(/*force=*/true);
}

void Animator::LeaveClip(const AnimationClip* next) {
    // Restarting the same clip resets nothing, since the forced pose that follows sets its active
    // tracks anyway.
    if (!_clip || next == _clip) return;
    for (const ActiveTrack& track : _clip->activeTracks) {
        bool drivenNext = next && std::any_of(next->activeTracks.begin(), next->activeTracks.end(),
                                              [&](const ActiveTrack& t) { return t.path == track.path; });
        if (drivenNext) continue;
        if (Transform* t = _bound[track.pathIndex].Get())
            t->gameObject().SetActive(track.keys.front().active);
    }
}

void Animator::Bind(const AnimationClip& clip) {
    const auto& paths = clip.paths();
    _bound.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        Transform* t = paths[i].empty() ? &transform() : transform().Find(paths[i]);
        // A missing child is stored as a null handle and skipped later, so the rest of the clip
        // still plays.
        _bound[i] = Ref<Transform>(t);
        if (!t) {
            auto& system = Engine::Current().Service<AnimationSystem>();
            if (system.FirstWarning(MISSING_PATH, uint32_t(clip.nameHash()), Hash(paths[i])))
                Log::Warning("[Anim] '" + gameObject().name + "': clip '" + clip.name +
                             "' targets missing child '" + paths[i] + "'");
        }
    }
    // KeyAt does not return -1, so this value differs from any real key.
    _activeKey.assign(clip.activeTracks.size(), -1);
    _spriteKey.assign(clip.spriteTracks.size(), -1);
}

bool Animator::FireEvents(double from, double to, bool inclusive) {
    const uint32_t serial = _playSerial;
    const AnimationClip* clip = _clip;
    for (const AnimationEvent& e : clip->events) {
        double t = e.time;
        if (t > to + EPS) break;
        // Excluding the start keeps neighbouring steps from firing an event twice: a step from 0.2
        // to 0.5 fires an event at 0.5, and the next step, starting at 0.5, skips it. Both bounds
        // shift by the same epsilon, so they still meet.
        if (inclusive ? t < from - EPS : t <= from + EPS) continue;
        if (gameObject().SendMessage(e.functionName, e.arg) == 0) {
            auto& system = Engine::Current().Service<AnimationSystem>();
            if (system.FirstWarning(NO_HANDLER, uint32_t(clip->nameHash()), Hash(e.functionName)))
                Log::Warning("[Anim] '" + gameObject().name + "': no component handles event '" +
                             e.functionName + "' of clip '" + clip->name + "'");
        }
        if (_playSerial != serial) return false; // the handler started another clip: drop the rest
    }
    return true;
}

void Animator::Advance(float seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!_clip || !(seconds > 0.0f)) return; // speed 0 freezes events and pose alike
    const double length = _clip->length;
    double from = _time;
    double remaining = seconds;
    bool inclusive = _startPending;
    _startPending = false;
    if (!_clip->loop) {
        // A clip started right at its end still has start events due, so it passes this check
        // once.
        if (from >= length && !inclusive) return; // parked at the end: nothing left to fire or pose
        // Time is stored before the events fire, so handlers read the new position and a Play
        // inside one is not overwritten afterwards.
        _time = std::min(from + remaining, length);
        if (!FireEvents(from, _time, inclusive)) return;
    } else {
        // With length 1, a step of 1.3 from 0.9 fires the events after 0.9 up to 1, then a whole
        // pass from 0 to 1, then those from 0 to 0.2, and adds two cycles.
        for (int wraps = 0;; ++wraps) {
            double end = from + remaining;
            // Landing within epsilon of the end wraps, so the next pass's events at 0 are not a frame late.
            if (end < length - EPS) {
                _time = end;
                if (!FireEvents(from, end, inclusive)) return;
                break;
            }
            _time = 0.0;
            ++_cycles;
            if (!FireEvents(from, length, inclusive)) return;
            // An end within epsilon below the length also wraps, which would leave a tiny negative
            // remainder without the clamp.
            remaining = std::max(0.0, end - length);
            from = 0.0;
            inclusive = true; // the next pass starts at 0, so its events at 0 are due
            // Past the limit, whole passes are counted without their events: 5.5 seconds left of a
            // 1 second clip adds 5 cycles and leaves 0.5 to play normally.
            if (wraps + 1 >= MAX_WRAPS_PER_ADVANCE && remaining >= length) {
                _cycles += int(remaining / length);
                remaining = std::fmod(remaining, length);
            }
        }
    }
    // Reached only if no handler switched clips; a new clip has already been posed by its own
    // start.
    ApplyPose(/*force=*/false);
}

void Animator::ApplyCurves(const AnimationClip& clip, const std::vector<Ref<Transform>>& bound, float time) {
    for (const TransformCurve& c : clip.curves) {
        Transform* t = bound[c.pathIndex].Get();
        // The child may be missing from the rig or destroyed since binding.
        if (!t) continue;
        float v = c.curve.Evaluate(time);
        switch (c.property) {
        case CurveProperty::X:
            t->localPosition.x = v;
            break;
        case CurveProperty::Y:
            t->localPosition.y = v;
            break;
        case CurveProperty::ROTATION:
            t->localRotation = v;
            break;
        case CurveProperty::SCALE_X:
            t->localScale.x = v;
            break;
        case CurveProperty::SCALE_Y:
            t->localScale.y = v;
            break;
        }
    }
}

void Animator::ApplyPose(bool force) {
    const AnimationClip& clip = *_clip;
    ApplyCurves(clip, _bound, float(_time));
    for (size_t i = 0; i < clip.activeTracks.size(); ++i) {
        const ActiveTrack& track = clip.activeTracks[i];
        int k = KeyAt(track.keys, _time);
        // A forced pose writes the state even if the index is unchanged, as a clip start needs.
        if (!force && k == _activeKey[i])
            continue; // only when a key is passed, so gameplay may switch it too
        _activeKey[i] = k;
        if (Transform* t = _bound[track.pathIndex].Get()) t->gameObject().SetActive(track.keys[k].active);
    }
    for (size_t i = 0; i < clip.spriteTracks.size(); ++i) {
        const SpriteTrack& track = clip.spriteTracks[i];
        int k = KeyAt(track.keys, _time);
        if (!force && k == _spriteKey[i]) continue;
        _spriteKey[i] = k;
        if (Transform* t = _bound[track.pathIndex].Get()) DeliverSprite(*t, track.keys[k].sprite);
    }
}

void Animator::Sample(const AnimationClip& clip, float time) {
    assert((clip.curves.empty() && clip.activeTracks.empty() && clip.spriteTracks.empty()) ||
           (!clip.paths().empty() && "call AnimationClip::Prepare before sampling a clip built in code"));
    // Binding into a local list leaves the playing clip's handles and key indexes alone. With no
    // remembered keys, active states and sprites are sent on every call.
    std::vector<Ref<Transform>> bound;
    bound.reserve(clip.paths().size());
    for (const std::string& path : clip.paths())
        bound.emplace_back(path.empty() ? &transform() : transform().Find(path));
    ApplyCurves(clip, bound, time);
    for (const ActiveTrack& track : clip.activeTracks)
        if (Transform* t = bound[track.pathIndex].Get())
            t->gameObject().SetActive(track.keys[KeyAt(track.keys, time)].active);
    for (const SpriteTrack& track : clip.spriteTracks)
        if (Transform* t = bound[track.pathIndex].Get())
            DeliverSprite(*t, track.keys[KeyAt(track.keys, time)].sprite);
}

} // namespace engine
