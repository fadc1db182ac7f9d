/*
 * Builds tweens as callbacks passed to the current engine's TweenSystem. Each callback takes a
 * flag and an eased value: with the flag set it records its start value, if it needs one, and
 * otherwise it interpolates and writes the result. Recorded starts live in the lambda's own
 * mutable state, so two tweens on one target do not share them.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// Looked up on each call instead of being stored, so a tween goes to whichever engine is current
// at that moment.
TweenSystem& System() {
    return Engine::Current().Service<TweenSystem>();
}

Color LerpColor(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
} // unclamped: BACK may overshoot
} // namespace

TweenHandle Tween::Float(Object* target, float from, float to, float duration,
                         std::function<void(float)> setter) {
    // Both ends are known, so the begin call has nothing to do. An overshooting e passes the end:
    // from 10 to 20, e = 1.1 sets 21.
    return System().Create(target, duration, [from, to, setter = std::move(setter)](bool begin, float e) {
        if (!begin) setter(Mathf::LerpUnclamped(from, to, e));
    });
}

TweenHandle Tween::Float(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                         float to, float duration) {
    // The 0 is a placeholder until the begin call replaces it, so begin has to come before the
    // first eased value.
    return System().Create(target, duration,
                           [from = 0.0f, to, getter = std::move(getter),
                            setter = std::move(setter)](bool begin, float e) mutable {
                               if (begin)
                                   from = getter();
                               else
                                   setter(Mathf::LerpUnclamped(from, to, e));
                           });
}

TweenHandle Tween::Tint(Object* target, engine::Color from, engine::Color to, float duration,
                        std::function<void(engine::Color)> setter) {
    return System().Create(target, duration, [from, to, setter = std::move(setter)](bool begin, float e) {
        if (!begin) setter(LerpColor(from, to, e));
    });
}

TweenHandle Tween::Tint(Object* target, std::function<engine::Color()> getter,
                        std::function<void(engine::Color)> setter, engine::Color to, float duration) {
    // As with the float form, the start colour is a placeholder that the begin call overwrites.
    return System().Create(target, duration,
                           [from = engine::Color{}, to, getter = std::move(getter),
                            setter = std::move(setter)](bool begin, float e) mutable {
                               if (begin)
                                   from = getter();
                               else
                                   setter(LerpColor(from, to, e));
                           });
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // With a null target no object stands for this tween, so whatever onValue captures must stay
    // valid until it ends.
    return Float(nullptr, from, to, duration, std::move(onValue));
}

TweenHandle Tween::Move(Transform& transform, Vector3 to, float duration) {
    // Capturing the reference by value would copy the Transform, and the tween would then move the
    // copy. The pointer avoids that, but the Transform must be alive whenever the callback runs.
    Transform* t = &transform;
    return System().Create(t, duration, [t, to, from = Vector3{}](bool begin, float e) mutable {
        if (begin)
            from = t->localPosition;
        else
            t->localPosition = Vector3::Lerp(from, to, e);
    });
}

TweenHandle Tween::MoveWorld(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    // Start and end are both world positions, so each step writes through SetPosition and not to
    // localPosition.
    return System().Create(t, duration, [t, to, from = Vector3{}](bool begin, float e) mutable {
        if (begin)
            from = t->position();
        else
            t->SetPosition(Vector3::Lerp(from, to, e));
    });
}

TweenHandle Tween::Scale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    // The start is read at begin, so a change to the scale between this call and the start is
    // taken into account.
    return System().Create(t, duration, [t, to, from = Vector3{}](bool begin, float e) mutable {
        if (begin)
            from = t->localScale;
        else
            t->localScale = Vector3::Lerp(from, to, e);
    });
}

TweenHandle Tween::Rotate(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    // Interpolates plain numbers, so an overshoot turns past the goal: 0 to 90 with e = 1.1 gives
    // 99.
    return System().Create(t, duration, [t, to, from = 0.0f](bool begin, float e) mutable {
        if (begin)
            from = t->localRotation;
        else
            t->localRotation = Mathf::LerpUnclamped(from, to, e);
    });
}

int Tween::KillByTag(std::string_view tag, bool complete) {
    return System().KillByTag(tag, complete);
}

// The Transform shortcuts above give Create the Transform itself as target, so that is the pointer
// to pass for their tweens.
int Tween::KillTweensOf(const Object* target, bool complete) {
    return System().KillTweensOf(target, complete);
}

} // namespace engine
