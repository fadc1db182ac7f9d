/*
 * Works out where a UI node lies from its anchors, offsets, pivot and scale, and caches what the
 * UI walk needs from its object. The queries climb to the top of the tree through ResolveFrame and
 * compute frames on the way back down, while UISystem hands a parent's frame straight to
 * ComputeFrame and so avoids the climb. Setters bump the revision when the value really changes.
 * The behaviour and child lists are refreshed when they are asked for.
 */
#include "engine/widgets/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/UIBehaviour.h"
#include "engine/widgets/UISystem.h"

namespace engine {

void UIRect::Touch() {
    ++_revision;
}

#define UIRECT_SETTER(Name, field)                                                                           \
    void UIRect::Set##Name(Vector2 v) {                                                                      \
        if (field == v) return;                                                                              \
        field = v;                                                                                           \
        Touch();                                                                                             \
    }
UIRECT_SETTER(AnchorMin, _anchorMin)
UIRECT_SETTER(AnchorMax, _anchorMax)
UIRECT_SETTER(Pivot, _pivot)
UIRECT_SETTER(AnchoredPosition, _anchoredPosition)
UIRECT_SETTER(SizeDelta, _sizeDelta)
#undef UIRECT_SETTER

void UIRect::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void UIRect::SetFillParent() {
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
}

Rect UIRect::Frame::Apply(const Rect& r) const {
    Rect out{sx * r.x + tx, sy * r.y + ty, sx * r.width, sy * r.height};
    // A negative scale mirrors the rect: x 10, width 20 at sx -1 gives x -10, width -20, which
    // becomes x -30, width 20.
    if (out.width < 0) out.x += out.width, out.width = -out.width;
    if (out.height < 0) out.y += out.height, out.height = -out.height;
    return out;
}

UIRect::Frame UIRect::ComputeFrame(const Frame& parent) const {
    const Rect& p = parent.local;
    Frame f;
    // Anchors 0 and 1 in a 400 wide parent with sizeDelta -20 give 380; equal anchors leave
    // sizeDelta as the size.
    float w = (_anchorMax.x - _anchorMin.x) * p.width + _sizeDelta.x;
    float h = (_anchorMax.y - _anchorMin.y) * p.height + _sizeDelta.y;
    float px =
        p.x + Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x) * p.width + _anchoredPosition.x;
    float py =
        p.y + Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y) * p.height + _anchoredPosition.y;
    f.local = {px - _pivot.x * w, py - _pivot.y * h, w, h};
    // Scale about the pivot, then the parent's map: q -> parent(s*q + pivot*(1-s)).
    Vector3 s = transform().localScale;
    f.sx = parent.sx * s.x;
    f.sy = parent.sy * s.y;
    // With px 200, scale 0.5 and an unscaled parent, tx is 100, so the pivot still maps to 0.5 *
    // 200 + 100 = 200.
    f.tx = parent.sx * px * (1 - s.x) + parent.tx;
    f.ty = parent.sy * py * (1 - s.y) + parent.ty;
    return f;
}

UIRect::Frame UIRect::RootFrame() const {
    Frame f;
    if (Canvas* c = gameObject().GetComponent<Canvas>()) {
        Vector2 size = c->canvasSize();
        f.local = {0, 0, size.x, size.y};
    } else {
        f.local = {0, 0, _sizeDelta.x, _sizeDelta.y}; // a free-standing node: its own size at the origin
    }
    return f;
}

UIRect* UIRect::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<UIRect>() : nullptr;
}

// The result is not cached: a call recomputes the whole chain of ancestors. A parent object
// without a UIRect ends the climb, and this node is then treated as a root.
UIRect::Frame UIRect::ResolveFrame() const {
    UIRect* parent = parentRect();
    if (!parent) return RootFrame();
    return ComputeFrame(parent->ResolveFrame());
}

Rect UIRect::localRect() const {
    return ResolveFrame().local;
}

Vector2 UIRect::size() const {
    Rect r = localRect();
    return {r.width, r.height};
}

Rect UIRect::canvasRect() const {
    Frame f = ResolveFrame();
    return f.Apply(f.local);
}

Canvas* UIRect::rootCanvas() const {
    const UIRect* top = this;
    // A Canvas lower in the tree is passed over; the object of the topmost UIRect decides.
    while (UIRect* p = top->parentRect())
        top = p;
    return top->gameObject().GetComponent<Canvas>();
}

Rect UIRect::screenRect() const {
    Canvas* canvas = rootCanvas();
    if (!canvas) return {};
    return canvas->CanvasToScreen(canvasRect());
}

const std::vector<UIBehaviour*>& UIRect::behaviours() {
    const auto& comps = gameObject().components();
    if (comps.size() != _componentCountSeen) {
        _componentCountSeen = comps.size();
        _behaviours.clear();
        for (const auto& c : comps)
            if (auto* b = dynamic_cast<UIBehaviour*>(c.get())) _behaviours.push_back(b);
    }
    return _behaviours;
}

const std::vector<Ref<UIRect>>& UIRect::childRects() {
    const auto& children = transform().children();
    // Compares the pointers in order, so a reordered child list is noticed as well as an added or
    // removed child.
    if (children != _childrenSeen) {
        _childrenSeen = children;
        _childRects.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            _childRects[i] = children[i]->gameObject().GetComponent<UIRect>();
    }
    // A child may get its UIRect after it was parented: look again for the missing ones.
    for (size_t i = 0; i < _childRects.size(); ++i)
        if (!_childRects[i]) _childRects[i] = _childrenSeen[i]->gameObject().GetComponent<UIRect>();
    return _childRects;
}

// Called from the behaviour's destructor, so the raw pointer has to leave the list at once.
// SIZE_MAX matches no real component count and so forces the rebuild.
void UIRect::Forget(UIBehaviour* behaviour) {
    std::erase(_behaviours, behaviour);
    _componentCountSeen = SIZE_MAX; // rebuild at the next walk
}

} // namespace engine
