#pragma once
// A scrolling area: `content` (a direct child of `viewport`) moves inside `viewport`, which clips it.
// Dragging moves the content, clamped so it never leaves a gap at an edge (no elastic overshoot); on release
// it keeps gliding with the drag velocity, decelerating, and stops dead at an edge.
//
// normalizedPosition per axis: x 0 = content's left edge at the viewport's left, 1 = right edges aligned;
// y 0 = bottom edges aligned, 1 = top edges aligned. An axis whose content fits reads 0 (x) / 1 (y): such
// content sits at the top-left.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/widgets/UIBehaviour.h"

namespace engine {

class UIRect;

class ScrollRect : public UIBehaviour {
public:
    Ref<UIRect> content;
    Ref<UIRect> viewport; // null: this object's own rect
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the glide velocity left after one second
    Event<Vector2> onValueChanged;   // the new normalizedPosition

    Vector2 normalizedPosition() const;
    // Clamped to 0..1 per axis; only enabled axes move. Fires onValueChanged when it changes.
    void SetNormalizedPosition(Vector2 position);
    // Moves the content the least distance (on the enabled axes, within its edges) that brings `target`, a
    // node inside the content, wholly into the viewport; stops any glide. Keyboard and pad focus use it.
    void ScrollIntoView(const UIRect& target);
    Vector2 velocity() const { return _velocity; } // canvas units per second
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    // Internal, for UISystem: a drag in screen pixels.
    void BeginDrag(Vector2 screenPx);
    void Drag(Vector2 screenPx);
    void EndDrag();

    void OnEnable() override;
    void Update() override;
    bool OnLayout() override;

private:
    UIRect* View() const;
    // Moves the content by `delta` canvas units on the enabled axes, clamped; returns the movement kept.
    Vector2 MoveContent(Vector2 delta);
    void EnsureBaseline();
    void NotifyIfMoved();

    bool _dragging = false;
    Vector2 _dragStartPointer;
    Vector2 _dragStartContent; // content anchoredPosition at drag start
    float _pixelsPerUnit = 1.0f;
    Vector2 _velocity;
    Vector2 _lastFramePos; // content anchoredPosition at the previous Update, for the drag velocity
    Vector2 _lastNotified;
    bool _hasBaseline = false;
    bool _warnedParent = false;
};

} // namespace engine
