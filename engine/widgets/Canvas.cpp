/*
 * Converts between canvas units and screen pixels using the screen size held by UISystem, with
 * which the canvas registers while enabled.
 */
#include "engine/widgets/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"

namespace engine {

Vector2 Canvas::screenSize() const {
    return Engine::Current().Service<UISystem>().screenSize();
}

float Canvas::scaleFactor() const {
    Vector2 screen = screenSize();
    // A factor of 1 keeps the divisions in canvasSize and ScreenToCanvas away from zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
    if (scaleMode == ScaleMode::EXPAND) return std::min(rw, rh);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms balances opposite ratios: 2 and 0.5 at m = 0.5 give 1, where a plain
    // average gives 1.25.
    return std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), m));
}

Vector2 Canvas::canvasSize() const {
    return screenSize() / scaleFactor();
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
    float k = scaleFactor();
    // The flipped y comes from the rect's top edge: at scale 1 on a 1080 px screen, y 0 and height
    // 100 give 980.
    return {r.x * k, screenSize().y - (r.y + r.height) * k, r.width * k, r.height * k};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
    float k = scaleFactor();
    return {p.x / k, (screenSize().y - p.y) / k};
}

bool Canvas::isRootCanvas() const {
    UIRect* r = rect();
    return r && !r->parentRect();
}

void Canvas::OnEnable() {
    Engine::Current().Service<UISystem>().Register(this);
}
void Canvas::OnDisable() {
    Engine::Current().Service<UISystem>().Unregister(this);
}

} // namespace engine
