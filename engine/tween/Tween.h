#pragma once
// Shortcuts that create tweens on the current engine's TweenSystem. Each returns a handle to set up further:
//   Tween::Move(t, {3, 0}, 0.4f).SetEase(Ease::OUT_QUAD).OnComplete([] { ... });
// Tweens without an explicit start value read it from the target when they start (after their delay).
// Rotation is in degrees and is not wrapped: 350 -> 10 turns back by 340 degrees.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween {
public:
    // A float of `target` (canvas-group alpha, audio volume) through a setter.
    static TweenHandle Float(Object* target, float from, float to, float duration,
                             std::function<void(float)> setter);
    static TweenHandle Float(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                             float to, float duration);
    // A colour of `target` through a setter (component-wise linear).
    static TweenHandle Tint(Object* target, engine::Color from, engine::Color to, float duration,
                            std::function<void(engine::Color)> setter);
    static TweenHandle Tint(Object* target, std::function<engine::Color()> getter,
                            std::function<void(engine::Color)> setter, engine::Color to, float duration);
    // A bare value with no target: lives until it completes or is killed.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);

    static TweenHandle Move(Transform& transform, Vector3 toLocal, float duration);        // localPosition
    static TweenHandle MoveWorld(Transform& transform, Vector3 toWorld, float duration);   // position()
    static TweenHandle Scale(Transform& transform, Vector3 toLocal, float duration);       // localScale
    static TweenHandle Rotate(Transform& transform, float toLocalDegrees, float duration); // localRotation

    static int KillByTag(std::string_view tag, bool complete = false);
    static int KillTweensOf(const Object* target, bool complete = false);
};

} // namespace engine
