#include "engine/widgets/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/UIRect.h"

namespace engine {

UIRect* ScrollRect::View() const {
    if (UIRect* v = viewport.Get()) return v;
    return rect();
}

void ScrollRect::OnEnable() {
    if (UIRect* v = View()) v->clipChildren = true;
}

bool ScrollRect::OnLayout() {
    UIRect* v = View();
    if (v) v->clipChildren = true; // the viewport may have been assigned after OnEnable
    // Content resized by its layout or fitter: keep it inside the bounds.
    if (!content || !v || _dragging) return false;
    EnsureBaseline();
    Vector2 moved = MoveContent({0, 0});
    NotifyIfMoved();
    return moved.x != 0 || moved.y != 0;
}

Vector2 ScrollRect::normalizedPosition() const {
    UIRect* c = content.Get();
    UIRect* v = View();
    if (!c || !v) return {0, 1};
    Rect cr = c->localRect(), vr = v->localRect();
    // Both rects live in the viewport's parent space (a child's local rect is laid out in its parent's).
    float hiddenX = cr.width - vr.width, hiddenY = cr.height - vr.height;
    float nx = hiddenX > 0.01f ? Mathf::Clamp01((vr.x - cr.x) / hiddenX) : 0.0f;
    float ny = hiddenY > 0.01f ? Mathf::Clamp01((vr.y - cr.y) / hiddenY) : 1.0f;
    return {nx, ny};
}

Vector2 ScrollRect::MoveContent(Vector2 delta) {
    UIRect* c = content.Get();
    UIRect* v = View();
    if (!c || !v) return {};
    if (c->parentRect() != v) {
        if (!_warnedParent)
            Log::Error("[UI] ScrollRect on '" + gameObject().name +
                       "': content must be a child of the viewport");
        _warnedParent = true;
        return {};
    }
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Rect cr = c->localRect(), vr = v->localRect();
    float hiddenX = cr.width - vr.width, hiddenY = cr.height - vr.height;
    // Allowed range of the content's left / bottom edge.
    float minX = hiddenX > 0 ? vr.x - hiddenX : vr.x, maxX = vr.x;
    float minY = vr.y - hiddenY, maxY = hiddenY > 0 ? vr.y : vr.y - hiddenY;
    float x = Mathf::Clamp(cr.x + delta.x, minX, maxX);
    float y = Mathf::Clamp(cr.y + delta.y, minY, maxY);
    Vector2 moved{x - cr.x, y - cr.y};
    if (moved.x != 0 || moved.y != 0) c->SetAnchoredPosition(c->anchoredPosition() + moved);
    return moved;
}

void ScrollRect::ScrollIntoView(const UIRect& target) {
    UIRect* v = View();
    if (!content || !v) return;
    EnsureBaseline();
    _velocity = {};
    // Canvas units on both sides: the content moves in its parent's (the viewport's) units, unscaled.
    Rect t = target.canvasRect(), vr = v->canvasRect();
    // A target larger than the view shows its left edge (x) or its top (y, which is `hi`: y is up).
    auto shift = [](float lo, float hi, float viewLo, float viewHi, bool keepHigh) {
        if (hi - lo > viewHi - viewLo) return keepHigh ? viewHi - hi : viewLo - lo;
        if (lo < viewLo) return viewLo - lo;
        if (hi > viewHi) return viewHi - hi;
        return 0.0f;
    };
    Vector2 delta{shift(t.x, t.x + t.width, vr.x, vr.x + vr.width, false),
                  shift(t.y, t.y + t.height, vr.y, vr.y + vr.height, true)};
    MoveContent(delta);
    NotifyIfMoved();
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    UIRect* c = content.Get();
    UIRect* v = View();
    if (!c || !v) return;
    EnsureBaseline();
    n = {Mathf::Clamp01(n.x), Mathf::Clamp01(n.y)};
    Rect cr = c->localRect(), vr = v->localRect();
    Vector2 delta{};
    if (float hiddenX = cr.width - vr.width; hiddenX > 0) delta.x = (vr.x - n.x * hiddenX) - cr.x;
    if (float hiddenY = cr.height - vr.height; hiddenY > 0) delta.y = (vr.y - n.y * hiddenY) - cr.y;
    MoveContent(delta);
    NotifyIfMoved();
}

void ScrollRect::EnsureBaseline() {
    if (!_hasBaseline) {
        _hasBaseline = true;
        _lastNotified = normalizedPosition();
    }
}

void ScrollRect::NotifyIfMoved() {
    Vector2 n = normalizedPosition();
    if (n == _lastNotified) return;
    _lastNotified = n;
    onValueChanged.Invoke(n);
}

void ScrollRect::BeginDrag(Vector2 screenPx) {
    UIRect* c = content.Get();
    UIRect* v = View();
    if (!c || !v) return;
    Canvas* canvas = v->rootCanvas();
    _pixelsPerUnit = (canvas ? canvas->scaleFactor() : 1.0f) * std::fabs(v->ResolveFrame().sx);
    if (_pixelsPerUnit <= 0) _pixelsPerUnit = 1.0f;
    _dragging = true;
    _dragStartPointer = screenPx;
    _dragStartContent = c->anchoredPosition();
    _lastFramePos = _dragStartContent;
    _velocity = {};
    EnsureBaseline();
}

void ScrollRect::Drag(Vector2 screenPx) {
    UIRect* c = content.Get();
    if (!_dragging || !c) return;
    // Screen y grows down, canvas y grows up.
    Vector2 d = screenPx - _dragStartPointer;
    Vector2 target = _dragStartContent + Vector2{d.x, -d.y} / _pixelsPerUnit;
    MoveContent(target - c->anchoredPosition());
    NotifyIfMoved();
}

void ScrollRect::EndDrag() {
    _dragging = false;
    if (!inertia) _velocity = {};
}

void ScrollRect::Update() {
    UIRect* c = content.Get();
    if (!c) return;
    float dt = Time::deltaTime;
    if (_dragging) {
        // Smoothed so one jittery frame does not decide the fling.
        Vector2 frameVelocity = (c->anchoredPosition() - _lastFramePos) / dt;
        _velocity = Vector2::Lerp(_velocity, frameVelocity, std::min(1.0f, dt * 10.0f));
        _lastFramePos = c->anchoredPosition();
        return;
    }
    if (!inertia || (_velocity.x == 0 && _velocity.y == 0)) return;
    EnsureBaseline();
    Vector2 want = _velocity * dt;
    Vector2 moved = MoveContent(want);
    // Stop dead on an axis that hit an edge.
    if (std::fabs(moved.x - want.x) > 1e-4f) _velocity.x = 0;
    if (std::fabs(moved.y - want.y) > 1e-4f) _velocity.y = 0;
    _velocity *= std::pow(decelerationRate, dt);
    if (std::fabs(_velocity.x) < 1.0f) _velocity.x = 0;
    if (std::fabs(_velocity.y) < 1.0f) _velocity.y = 0;
    _lastFramePos = c->anchoredPosition();
    NotifyIfMoved();
}

} // namespace engine
