#pragma once
// Draws every root Canvas and routes pointers to widgets.
//
// Draw order: canvases by ascending sortingOrder (ties: enable order), each tree depth first in sibling order
// (Transform children order); inactive objects and their subtrees are skipped. Hit tests run the same walk
// and take the last hit, so the topmost graphic wins. Layout groups are brought up to date before each walk.
//
// Wiring: the app calls SetScreenSize on start and on resize, registers Draw as a render pass, and feeds
// mouse and touch to PointerDown/Move/Up in screen pixels (origin top-left, y down).
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Painter;
class ScrollRect;

class UISystem : public EngineService {
public:
    explicit UISystem(Engine& engine);

    void SetScreenSize(int width, int height);
    Vector2 screenSize() const { return _screenSize; }

    // Draws all canvases. With no screen size set yet, takes the painter's.
    void Draw(Painter& painter);

    // Pointer input in screen pixels. A pointer id is a mouse (0) or a finger id; ids are independent.
    void PointerDown(int pointerId, Vector2 screenPx);
    void PointerMove(int pointerId, Vector2 screenPx);
    void PointerUp(int pointerId, Vector2 screenPx);
    // Forgets every pointer without clicking (focus lost, scene change).
    void CancelPointers();

    // The topmost raycast target under the point, or null. Honors CanvasGroup.blocksRaycasts and clipping.
    Graphic* Raycast(Vector2 screenPx);
    bool IsPointerOverUI(Vector2 screenPx) {
        UpdateLayout();
        return Raycast(screenPx) != nullptr;
    }

    // Brings every dirty layout group up to date (also done by Draw and the pointer calls).
    void UpdateLayout();

    // Screen pixels a pointer must travel before a ScrollRect under it starts dragging.
    float dragThresholdPx = 12.0f;

    // Internal, for Canvas.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

private:
    struct Pointer {
        int id = 0;
        Vector2 downPos, pos;
        Ref<Button> pressed;
        Ref<ScrollRect> scroll;
        bool dragging = false;
    };
    static constexpr int MAX_LAYOUT_WALKS = 4;
    Pointer* FindPointer(int id);
    void Cancel(Pointer& pointer);
    const std::vector<Canvas*>& SortedCanvases();
    bool IsOver(Vector2 screenPx, const Button& button);

    Engine& _engine;
    Vector2 _screenSize{0, 0};
    std::vector<Canvas*> _canvases; // enable order
    std::vector<Canvas*> _sorted;
    std::vector<Pointer> _pointers;
};

} // namespace engine
