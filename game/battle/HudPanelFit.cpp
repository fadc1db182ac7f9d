/*
 * Turns the canvas width into one scale shared by both panels, rewriting it only when that width
 * changes.
 */
#include "game/battle/HudPanelFit.h"

#include <algorithm>

namespace vaeloria {

float HudPanelFit::ScaleFor(float canvasWidth) {
    const float room = (canvasWidth - CENTRE_GAP) / 2 - EDGE_MARGIN;
    // Width 1600 leaves (1600 - 180) / 2 - 24 = 686 units a side, so the scale is 686 / 860, about
    // 0.8.
    return std::clamp(room / PANEL_WIDTH, 0.4f, 1.0f);
}

void HudPanelFit::LateUpdate() {
    engine::Canvas* c = canvas.Get();
    if (!c) return;
    const float width = c->canvasSize().x;
    if (width == _fittedWidth) return;
    _fittedWidth = width;
    const float k = ScaleFor(width);
    for (engine::Transform* t : {left.Get(), right.Get()})
        if (t) t->localScale = {k, k, 1};
}

} // namespace vaeloria
