#pragma once
// The rect of a UI node: anchors and offsets relative to the parent UIRect.
//
// Units and axes: canvas units (reference pixels of the 1920x1080 design), origin at the bottom-left of the
// parent, y up. screenRect() converts to screen pixels (origin top-left, y down) through the root Canvas.
// Anchors are 0..1 of the parent's rect; pivot is 0..1 of this rect. The node's size is
// (anchorMax - anchorMin) * parentSize + sizeDelta; its pivot sits at the anchor point lerped by pivot, moved
// by anchoredPosition. Transform.localScale x/y scales the node and its subtree about the pivot (pressed
// buttons); position and rotation of the Transform are ignored by UI.
//
// Every node of a UI tree carries a UIRect; a child without one is not part of the UI.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class UIBehaviour;

class UIRect : public Component {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Anchors stretched over the whole parent with no offsets.
    void SetFillParent();

    // When set, descendants are clipped to this rect (scroll viewports).
    bool clipChildren = false;

    // This node's rect in its parent's local space, before this node's scale; canvas units, y up.
    Rect localRect() const;
    Vector2 size() const;
    // Rect in canvas units through every parent's scale, y up from the canvas bottom-left.
    Rect canvasRect() const;
    // Rect in screen pixels, y down. Zero rect when the node is not under a Canvas.
    Rect screenRect() const;
    // The Canvas at the top of this tree, or null.
    Canvas* rootCanvas() const;
    // Bumped by every setter that changes a value; layout groups watch it.
    uint32_t revision() const { return _revision; }

    // Internal: the affine map from this node's local space to canvas units (axis-aligned scale + offset).
    struct Frame {
        Rect local;
        float sx = 1, sy = 1, tx = 0, ty = 0;
        Rect Apply(const Rect& r) const;
    };
    Frame ComputeFrame(const Frame& parent) const;
    Frame RootFrame() const;    // for the node of a Canvas
    Frame ResolveFrame() const; // walks up to the canvas
    // Internal: UI behaviours on this object, in component order. Rebuilt when components change.
    const std::vector<UIBehaviour*>& behaviours();
    void Forget(UIBehaviour* behaviour);
    UIRect* parentRect() const;
    // Internal: the UIRect of each child in sibling order (null for a child without one). Cached; rebuilt
    // when the children change.
    const std::vector<Ref<UIRect>>& childRects();

private:
    void Touch();
    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{}, _sizeDelta{100, 100};
    uint32_t _revision = 1;
    std::vector<UIBehaviour*> _behaviours;
    size_t _componentCountSeen = SIZE_MAX;
    std::vector<Transform*> _childrenSeen;
    std::vector<Ref<UIRect>> _childRects;
};

} // namespace engine
