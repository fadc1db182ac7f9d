#pragma once
// The root of a UI tree. Its UIRect covers the whole screen in canvas units: the reference resolution scaled
// to the screen. Canvases draw in ascending sortingOrder (ties in the order they were enabled). A Canvas
// under another UI node is ignored as a root: its subtree draws as part of the outer tree.
#include "engine/core/Math.h"
#include "engine/widgets/UIBehaviour.h"

namespace engine {

class Canvas : public UIBehaviour {
public:
    enum class ScaleMode {
        MATCH_WIDTH_OR_HEIGHT, // scale = width ratio ^ (1 - match) * height ratio ^ match (geometric blend)
        EXPAND,                // the smaller ratio: the whole reference area stays on screen
    };
    Vector2 referenceResolution{1920, 1080};
    ScaleMode scaleMode = ScaleMode::MATCH_WIDTH_OR_HEIGHT;
    float matchWidthOrHeight = 0.5f; // 0 width, 1 height
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The canvas in canvas units (screen size / scaleFactor).
    Vector2 canvasSize() const;
    Vector2 screenSize() const;
    // Canvas units (y up) to screen pixels (y down) and back.
    Rect CanvasToScreen(const Rect& canvasRect) const;
    Vector2 ScreenToCanvas(Vector2 screenPx) const;
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
