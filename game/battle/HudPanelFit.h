#pragma once
// Fits the two fighter panels into the width of the screen: at 16:9 and wider they keep their design size,
// on narrower screens (4:3 tablets) both shrink towards their corners until they clear the pause button in
// the middle, so the HP and ki numbers are never covered. Sits on the HUD's canvas root; re-fits whenever
// the canvas changes width (a window resized, a phone turned).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Canvas.h"

namespace vaeloria {

class HudPanelFit : public engine::Component {
public:
    static constexpr float PANEL_WIDTH = 860.0f; // canvas units, each panel at design size
    static constexpr float EDGE_MARGIN = 24.0f;  // from the screen's side
    static constexpr float CENTRE_GAP = 180.0f;  // kept free in the middle: the pause button and some air

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Transform> left, right; // the panels' roots (pivots at their outer top corners)

    std::string TypeName() const override { return "HudPanelFit"; }
    void LateUpdate() override;
    // The panels' scale on a canvas `canvasWidth` units wide.
    static float ScaleFor(float canvasWidth);

private:
    float _fittedWidth = -1;
};

} // namespace vaeloria
