/*
 * Moves one coin through a coroutine in two phases, a burst and a flight, and then credits its
 * value in Land. The controller fills in the destination, label, modes and value before Launch,
 * because the coroutine reads them as it runs. _animationRunning is true from Launch to the end of
 * Land and tells the controller that the coin may not be reused yet.
 */
#include "game/ui/CollectingAnimation.h"

#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ui/CollectingEffectController.h"
#include "game/ui/CollectingShares.h"

namespace vaeloria {

using engine::Vector2;

void CollectingAnimation::Awake() {
    if (!_image) _image = gameObject().GetComponent<engine::Image>();
}

engine::UIRect* CollectingAnimation::Rect() const {
    return gameObject().GetComponent<engine::UIRect>();
}

Vector2 CollectingAnimation::DestinationInParent() const {
    engine::UIRect* self = Rect();
    engine::UIRect* parent = self ? self->parentRect() : nullptr;
    engine::UIRect* target = _itemDisplayerTransform.Get();
    // With no parent or no destination the coin's own position is returned, so the flight stays
    // where it is and still ends in Land.
    if (!parent || !target) return self ? self->anchoredPosition() : Vector2{};
    const engine::Rect p = parent->canvasRect();
    const engine::Rect t = target->canvasRect();
    // Parent scale (a pressed or tweened parent): canvas units per local unit.
    const Vector2 size = parent->size();
    // Example: a parent 100 wide that covers 150 canvas units has a scale of 1.5, so a counter 300
    // canvas units away lies 200 local units away. A size or scale of 0 counts as 1 to avoid
    // dividing by zero.
    const float sx = size.x > 0 ? p.width / size.x : 1.0f;
    const float sy = size.y > 0 ? p.height / size.y : 1.0f;
    // The coin is anchored and pivoted at its parent's centre, so its anchored position is its centre's
    // offset from the parent's centre.
    return {(t.x + t.width * 0.5f - (p.x + p.width * 0.5f)) / (sx != 0 ? sx : 1.0f),
            (t.y + t.height * 0.5f - (p.y + p.height * 0.5f)) / (sy != 0 ? sy : 1.0f)};
}

void CollectingAnimation::Launch() {
    _animationRunning = true;
    if (engine::Image* img = _image.Get()) img->SetEnabled(true);
    StartCoroutine(CollectAnimation(), "CollectAnimation");
}

engine::Routine CollectingAnimation::CollectAnimation() {
    engine::UIRect* r = Rect();
    if (!r) {
        _animationRunning = false;
        co_return;
    }
    float t = 0.0f;
    float speed = 1.0f;
    CollectingEffectController* controller = _collectinEffectController.Get();
    if (_playSoundMode == PLAY_SOUND_MODE::AT_BEGINNING && controller) controller->PlayCollectingSound();

    Vector2 dir;
    // Random::value() - 0.5 centres the spread on 0: a horizontal factor of 3 gives between -1.5
    // and 1.5 per step. Upward bursts share one vertical speed, while explosions spread both ways.
    if (_expansionMode == EXPANSION_MODE::UPWARD) {
        dir = {(engine::Random::value() - 0.5f) * _moveHorizontalFactor, _moveUpFactor};
    } else {
        const float r1 = engine::Random::value(), r2 = engine::Random::value();
        dir = {(r1 - 0.5f) * _moveHorizontalFactor, (r2 - 0.5f) * _moveUpFactor};
    }

    // Burst: out from the start point, slowing down exponentially.
    const float expansion = _expansionDuration > 0 ? _expansionDuration : 1.0f;
    while (t < expansion) {
        // With an animation speed of 2 the clock runs at 4 per second, so an expansion of 1 lasts
        // about 0.25 s. The move below is made once per frame and is not scaled by deltaTime.
        t += 2.0f * engine::Time::deltaTime * _animationSpeed;
        Vector2 p = r->anchoredPosition();
        // In an upward burst only the climb is damped; the sideways drift keeps its full step.
        if (_expansionMode == EXPANSION_MODE::UPWARD)
            p = {p.x + dir.x, p.y + dir.y * speed};
        else
            p = {p.x + dir.x * speed, p.y + dir.y * speed};
        r->SetAnchoredPosition(p);
        // The first step is made at full speed; halfway through the factor is about 0.14 and at
        // the end about 0.02.
        speed = std::exp(-4.0f * t / expansion);
        co_await engine::WaitFrames(1);
    }

    // Flight: straight to the counter, shrinking.
    t = 0.0f;
    const Vector2 start = r->anchoredPosition();
    engine::Transform& tr = gameObject().transform();
    const float divisor = _scaleDiminutionFactor != 0 ? _scaleDiminutionFactor : 1.0f;
    const engine::Vector3 targetScale{tr.localScale.x / divisor, tr.localScale.y / divisor, tr.localScale.z};
    const float speedFactor = _animationSpeed > 0 ? _animationSpeed : 1.0f;
    while (t < 1.0f) {
        // The flight takes 1 / speedFactor seconds, so 0.5 s at a speed of 2.
        t += engine::Time::deltaTime * speedFactor;
        const float k = engine::Mathf::Clamp01(t);
        // Worked out again each frame, so the coin still meets a counter that moves or is scaled
        // during the flight.
        const Vector2 dest = DestinationInParent();
        r->SetAnchoredPosition({start.x + (dest.x - start.x) * k, start.y + (dest.y - start.y) * k});
        engine::Vector3 s = tr.localScale;
        // Blends from the current scale, not from the one at the start, so the coin shrinks faster
        // than it travels. At k = 1 it is exactly targetScale.
        tr.localScale = {s.x + (targetScale.x - s.x) * k, s.y + (targetScale.y - s.y) * k, s.z};
        co_await engine::WaitFrames(1);
    }
    Land();
}

// Plays the end sound if that mode is set, updates the counter and then releases the coin.
void CollectingAnimation::Land() {
    CollectingEffectController* controller = _collectinEffectController.Get();
    if (_playSoundMode == PLAY_SOUND_MODE::AT_THE_END && controller) controller->PlayCollectingSound();
    if (engine::Text* label = _DestianText.Get()) {
        const std::string& shown = label->text();
        std::string digits;
        for (char c : shown)
            if (c >= '0' && c <= '9') digits += c;
        // Keeps the digits alone, so "1,250" reads as 1250. At most 18 digits are parsed, which
        // always fits a long long, and the result is capped to the int range. It is read before
        // SetText changes the label.
        _startValue =
            digits.empty() ? 0 : int(std::min<long long>(std::stoll(digits.substr(0, 18)), INT32_MAX));
        label->SetText(CollectingShares::Landed(shown, _addValue));
    }
    _animationRunning = false;
    // Only the image is hidden; the object stays for reuse, and Launch shows the image again.
    if (engine::Image* img = _image.Get()) img->SetEnabled(false);
}

// The sound and expansion modes are not template fields here, since the controller copies its own
// into the coin before each launch.
void CollectingAnimation::DeclareFields(engine::FieldBuilder<CollectingAnimation>& fields) {
    fields.Field("_moveUpFactor", &CollectingAnimation::_moveUpFactor)
        .Field("_moveHorizontalFactor", &CollectingAnimation::_moveHorizontalFactor)
        .Field("_scaleDiminutionFactor", &CollectingAnimation::_scaleDiminutionFactor)
        .Field("_expansionDuration", &CollectingAnimation::_expansionDuration)
        .Field("_animationSpeed", &CollectingAnimation::_animationSpeed)
        .Field("_image", &CollectingAnimation::_image);
}

} // namespace vaeloria
