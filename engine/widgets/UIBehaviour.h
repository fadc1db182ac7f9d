#pragma once
// Base of every widget component. A widget lives on a game object that also has a UIRect; UISystem walks the
// UI tree and calls these hooks. Per node, in order: ApplyGroup (CanvasGroups), OnLayout (layout groups),
// OnPreDraw (button looks), OnDraw (graphics), then the children, then OnDrawAfterChildren.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Painter;
class UIRect;

// What the walk carries from a node to its descendants.
struct UIWalkState {
    float alpha = 1.0f;         // product of every CanvasGroup alpha above and on this node
    bool interactable = true;   // every CanvasGroup above allows interaction
    bool blocksRaycasts = true; // every CanvasGroup above lets its graphics be hit
    bool clipped = false;
    Rect clip; // screen pixels; valid when clipped
};

struct UIDrawContext {
    Painter& painter;
    Rect screenRect;     // this node in screen pixels, y down
    float pixelsPerUnit; // screen pixels per canvas unit at this node (canvas scale times node scales)
    const UIWalkState& state;
};

class UIBehaviour : public Component {
public:
    ~UIBehaviour() override;

    // The UIRect on this object; null (and one logged line) when it is missing.
    UIRect* rect() const;

    virtual void ApplyGroup(UIWalkState& state) {}
    // Brings this node's layout up to date; returns true when it moved or resized anything.
    virtual bool OnLayout() { return false; }
    virtual void OnPreDraw(const UIWalkState& state) {}
    virtual void OnDraw(UIDrawContext& context) {}
    virtual void OnDrawAfterChildren(UIDrawContext& context) {}
    // True for graphics the pointer can hit.
    virtual bool IsRaycastTarget() const { return false; }

private:
    mutable Ref<UIRect> _rect;
    mutable bool _warnedNoRect = false;
};

} // namespace engine
