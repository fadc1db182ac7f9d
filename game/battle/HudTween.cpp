/*
 * Update moves a linear progress by the direction's sign, and Apply turns that progress into
 * alpha, scale and position. The play and jump calls set the same two values and apply them at
 * once, so the pose is right before the next Update.
 */
#include "game/battle/HudTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/widgets/UIRect.h"

namespace vaeloria {

void HudTween::CaptureRest() {
    // Captured once only: a later reading would take a position already pushed off by the offset
    // as the rest.
    if (_captured) return;
    _captured = true;
    if (auto* r = gameObject().GetComponent<engine::UIRect>()) _restPosition = r->anchoredPosition();
    _group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!_group) _group = gameObject().AddComponent<engine::CanvasGroup>();
}

void HudTween::Awake() {
    CaptureRest();
    Apply();
}

void HudTween::Update() {
    if (_direction == 0) return;
    const float step = duration > 0 ? engine::Time::deltaTime / duration : 1.0f;
    _progress = engine::Mathf::Clamp01(_progress + float(_direction) * step);
    // Sums of 1/60 drift by an ulp or two; land exactly on the ends so a 1 s tween ends on frame 60.
    if (_progress < 1e-4f) _progress = 0.0f;
    if (_progress > 1.0f - 1e-4f) _progress = 1.0f;
    // Stopping comes before Apply, so the last frame still draws the exact end pose.
    if ((_direction < 0 && _progress <= 0.0f) || (_direction > 0 && _progress >= 1.0f)) _direction = 0;
    Apply();
}

void HudTween::PlayForward() {
    CaptureRest();
    // A new tween stands at progress 1, so it needs a Rewind before this shows any movement.
    _direction = _progress < 1.0f ? 1 : 0;
    Apply();
}

void HudTween::PlayBackwards() {
    CaptureRest();
    _direction = _progress > 0.0f ? -1 : 0;
    Apply();
}

void HudTween::Rewind() {
    CaptureRest();
    _progress = 0.0f;
    _direction = 0;
    Apply();
}

void HudTween::GotoEnd() {
    CaptureRest();
    _progress = 1.0f;
    _direction = 0;
    Apply();
}

void HudTween::Apply() {
    const float e = engine::EaseEvaluate(ease, _progress);
    // The fade follows linear progress, since an ease such as OUT_BACK overshoots 1.
    if (engine::CanvasGroup* g = _group.Get())
        g->alpha = engine::Mathf::Clamp01(fromAlpha + (1.0f - fromAlpha) * _progress);
    const float s = fromScale + (1.0f - fromScale) * e;
    transform().localScale = {s, s, 1.0f};
    if (auto* r = gameObject().GetComponent<engine::UIRect>())
        r->SetAnchoredPosition(_restPosition + fromOffset * (1.0f - e));
}

} // namespace vaeloria
