/*
 * Walks the trees of the root canvases to lay them out, draw them and find what a pointer hits,
 * and turns pointer events into presses, clicks and list drags. Walk hands down frames and state
 * while a visitor does the work: DrawVisitor paints, RaycastVisitor remembers the last graphic
 * under the point. Draw and PointerDown settle the layout first, since frames are computed from
 * the rects as they stand. A Pointer entry lives from PointerDown until PointerUp or a cancel and
 * holds the button and the list that the press landed on.
 */
#include "engine/widgets/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/UIRect.h"

namespace engine {

namespace {

// Disjoint rects give a zero size and not a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Canvas units to screen pixels for one canvas, computed once per walk.
struct ScreenMap {
    float k = 1, screenHeight = 0;
    Rect ToScreen(const Rect& r) const {
        // Flips y: with k 2 and a 1080 high screen, y 10 and height 20 give a top of 1080 - 60 =
        // 1020 and a height of 40.
        return {r.x * k, screenHeight - (r.y + r.height) * k, r.width * k, r.height * k};
    }
};

// Depth-first walk of one canvas tree. The visitor sees each active node with its frame and walk state.
template <class Visitor>
void Walk(UIRect& node, const UIRect::Frame& frame, const ScreenMap& map, UIWalkState state,
          Visitor& visitor) {
    if (!node.gameObject().activeInHierarchy() || node.IsDestroyRequested()) return;
    const auto& behaviours = node.behaviours();
    // Groups run before the visitor and the children. state is this call's own copy, so siblings
    // are not affected.
    for (UIBehaviour* b : behaviours)
        if (b->isActiveAndEnabled()) b->ApplyGroup(state);
    Rect screen = map.ToScreen(frame.Apply(frame.local));
    visitor.Enter(node, frame, screen, state);
    // The clip goes into the children's copy; the node itself is still tested against the clip
    // from above.
    UIWalkState childState = state;
    if (node.clipChildren) {
        childState.clip = state.clipped ? Intersect(state.clip, screen) : screen;
        childState.clipped = true;
    }
    for (const Ref<UIRect>& ref : node.childRects())
        if (UIRect* child = ref.Get()) Walk(*child, child->ComputeFrame(frame), map, childState, visitor);
    visitor.Exit(node, frame, screen, state);
}

// Layout needs no frames: parents first, so a group sees its children after its own parent placed it.
// Returns whether anything changed.
bool LayoutWalk(UIRect& node) {
    if (!node.gameObject().activeInHierarchy() || node.IsDestroyRequested()) return false;
    bool changed = false;
    // |= still calls OnLayout once changed is true, where || would skip the remaining behaviours.
    for (UIBehaviour* b : node.behaviours())
        if (b->isActiveAndEnabled()) changed |= b->OnLayout();
    for (const Ref<UIRect>& ref : node.childRects())
        if (UIRect* child = ref.Get()) changed |= LayoutWalk(*child);
    return changed;
}

struct DrawVisitor {
    Painter& painter;
    float canvasScale;
    void Enter(UIRect& node, const UIRect::Frame& frame, const Rect& screen, const UIWalkState& state) {
        const auto& behaviours = node.behaviours();
        for (UIBehaviour* b : behaviours)
            if (b->isActiveAndEnabled()) b->OnPreDraw(state);
        // Rows scrolled out of a list cost no painter calls; their children are still visited.
        bool culled = state.clipped && !Overlaps(state.clip, screen);
        UIDrawContext ctx{painter, screen, canvasScale * std::fabs(frame.sx), state};
        if (!culled)
            for (UIBehaviour* b : behaviours)
                if (b->isActiveAndEnabled()) b->OnDraw(ctx);
        // Pushed even when the node is culled, because Exit pops whenever clipChildren is set.
        if (node.clipChildren) painter.PushClip(screen);
    }
    void Exit(UIRect& node, const UIRect::Frame& frame, const Rect& screen, const UIWalkState& state) {
        // Popped first, so what is drawn after the children is not cut by this node's own clip.
        if (node.clipChildren) painter.PopClip();
        UIDrawContext ctx{painter, screen, canvasScale * std::fabs(frame.sx), state};
        for (UIBehaviour* b : node.behaviours())
            if (b->isActiveAndEnabled()) b->OnDrawAfterChildren(ctx);
    }
};

struct RaycastVisitor {
    Vector2 point;
    Graphic* hit = nullptr;
    void Enter(UIRect& node, const UIRect::Frame&, const Rect& screen, const UIWalkState& state) {
        // Returning skips this node but not its children, so a child that sticks out of its parent
        // can still be hit.
        if (!state.blocksRaycasts || !screen.Contains(point)) return;
        if (state.clipped && !state.clip.Contains(point)) return;
        // The cast relies on a rule: a behaviour that returns true from IsRaycastTarget must be a
        // Graphic.
        for (UIBehaviour* b : node.behaviours())
            if (b->isActiveAndEnabled() && b->IsRaycastTarget()) hit = static_cast<Graphic*>(b);
    }
    void Exit(UIRect&, const UIRect::Frame&, const Rect&, const UIWalkState&) {}
};

template <class Visitor>
void WalkCanvases(const std::vector<Canvas*>& canvases, Vector2 screen, Visitor& visitor) {
    for (Canvas* c : canvases) {
        UIRect* root = c->rect();
        if (!root) continue;
        Walk(*root, root->RootFrame(), ScreenMap{c->scaleFactor(), screen.y}, UIWalkState{}, visitor);
    }
}

// Starts at t itself and climbs past components that are disabled or inactive, so one further up
// can still be found.
template <class T> T* FindInParents(Transform* t) {
    for (; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

} // namespace

UISystem::UISystem(Engine& engine) : _engine(engine) {
    _canvases.reserve(16);
    _sorted.reserve(16);
    _pointers.reserve(10);
}

void UISystem::SetScreenSize(int width, int height) {
    _screenSize = {float(width), float(height)};
}

void UISystem::Register(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void UISystem::Unregister(Canvas* canvas) {
    std::erase(_canvases, canvas);
}

const std::vector<Canvas*>& UISystem::SortedCanvases() {
    _sorted.clear();
    for (Canvas* c : _canvases)
        if (c->isRootCanvas()) _sorted.push_back(c);
    // Insertion sort: stable, allocation-free, and there are only a handful of canvases.
    for (size_t i = 1; i < _sorted.size(); ++i)
        for (size_t j = i; j > 0 && _sorted[j - 1]->sortingOrder > _sorted[j]->sortingOrder; --j)
            std::swap(_sorted[j - 1], _sorted[j]);
    return _sorted;
}

void UISystem::UpdateLayout() {
    // A fitted child resizes after its parent group placed it: walk again until nothing moves, so nested
    // fits settle within the frame. Bounded in case two layouts fight.
    for (int pass = 0; pass < MAX_LAYOUT_WALKS; ++pass) {
        bool changed = false;
        for (Canvas* c : SortedCanvases())
            if (UIRect* root = c->rect()) changed |= LayoutWalk(*root);
        // A frame where nothing moves costs one walk. A change costs at least two, as the loop
        // ends early only after a pass that moved nothing.
        if (!changed) return;
    }
}

void UISystem::Draw(Painter& painter) {
    if (_screenSize.x <= 0 || _screenSize.y <= 0) _screenSize = painter.ScreenSize();
    UpdateLayout();
    // UpdateLayout has just rebuilt _sorted, so it is used here without sorting again.
    for (Canvas* c : _sorted) {
        UIRect* root = c->rect();
        if (!root) continue;
        float k = c->scaleFactor();
        DrawVisitor v{painter, k};
        Walk(*root, root->RootFrame(), ScreenMap{k, _screenSize.y}, UIWalkState{}, v);
    }
}

Graphic* UISystem::Raycast(Vector2 screenPx) {
    RaycastVisitor v{screenPx};
    WalkCanvases(SortedCanvases(), _screenSize, v);
    return v.hit;
}

UISystem::Pointer* UISystem::FindPointer(int id) {
    for (Pointer& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

bool UISystem::IsOver(Vector2 screenPx, const Button& button) {
    Graphic* hit = Raycast(screenPx);
    // A graphic of another widget lying over the button makes this false, even with the point
    // inside the button's rect.
    return hit && hit->transform().IsChildOf(&button.transform());
}

void UISystem::PointerDown(int pointerId, Vector2 screenPx) {
    UpdateLayout();
    if (Pointer* old = FindPointer(pointerId)) { // its up was lost: drop the old press without a click
        Cancel(*old);
        std::erase_if(_pointers, [&](const Pointer& q) { return q.id == pointerId; });
    }
    Pointer p;
    p.id = pointerId;
    p.downPos = p.pos = screenPx;
    // One hit can set both handles: a button inside a list is pressed and the list is remembered
    // too, and PointerMove later decides between them.
    if (Graphic* hit = Raycast(screenPx)) {
        Button* button = FindInParents<Button>(&hit->transform());
        if (button && button->IsInteractable()) {
            button->SetPressed(true);
            p.pressed = button;
        }
        p.scroll = FindInParents<ScrollRect>(&hit->transform());
        if (p.scroll) p.scroll->StopMovement(); // a touch catches a flung list
    }
    _pointers.push_back(p);
}

void UISystem::PointerMove(int pointerId, Vector2 screenPx) {
    Pointer* p = FindPointer(pointerId);
    if (!p) return; // hover without a press: nothing listens yet
    p->pos = screenPx;
    ScrollRect* scroll = p->scroll.Get();
    // At the default threshold of 12, a move of exactly 12 pixels is still a press, while 13
    // starts the drag from the original press point.
    if (scroll && !p->dragging && Vector2::Distance(screenPx, p->downPos) > dragThresholdPx) {
        p->dragging = true;
        scroll->BeginDrag(p->downPos);
        // A list drag takes the gesture: the button under the finger does not click.
        if (Button* b = p->pressed.Get()) b->SetPressed(false);
        p->pressed.Reset();
    }
    if (p->dragging && scroll) scroll->Drag(screenPx);
    // Runs on each move of a press that is not a drag, so the button is released when the finger
    // leaves and pressed again when it returns.
    if (Button* b = p->pressed.Get())
        b->SetPressed(IsOver(screenPx, *b) || Vector2::Distance(screenPx, p->downPos) <= b->moveTolerancePx);
}

void UISystem::PointerUp(int pointerId, Vector2 screenPx) {
    Pointer* found = FindPointer(pointerId);
    if (!found) return;
    // Copied and removed before a widget is called, so a click handler that calls back into this
    // system finds the pointer gone and cannot invalidate p.
    Pointer p = *found;
    std::erase_if(_pointers, [&](const Pointer& q) { return q.id == pointerId; });
    if (p.dragging)
        if (ScrollRect* s = p.scroll.Get()) s->EndDrag();
    if (Button* b = p.pressed.Get()) {
        // The same test as in PointerMove, so a release clicks where the button would still show
        // as pressed.
        bool inside = IsOver(screenPx, *b) || Vector2::Distance(screenPx, p.downPos) <= b->moveTolerancePx;
        b->SetPressed(false);
        if (inside && b->IsInteractable()) b->Click(); // last: a handler may destroy the button or the UI
    }
}

// Leaves the entry in _pointers; both callers remove it afterwards.
void UISystem::Cancel(Pointer& p) {
    if (Button* b = p.pressed.Get()) b->SetPressed(false);
    if (ScrollRect* s = p.scroll.Get(); s && p.dragging) s->EndDrag();
}

void UISystem::CancelPointers() {
    for (Pointer& p : _pointers)
        Cancel(p);
    _pointers.clear();
}

} // namespace engine
