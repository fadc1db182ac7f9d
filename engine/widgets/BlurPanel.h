#pragma once
// A dialog backdrop: blurs everything drawn before it this frame, then draws `color` over its rect.
// As a raycast target (the default) it also stops taps reaching the screen behind.
#include "engine/widgets/Graphic.h"

namespace engine {

class BlurPanel : public Graphic {
public:
    BlurPanel() { color = {0, 0, 0, 0.45f}; }
    float strength = 0.6f; // 0..1, passed to Painter::BlurBackground

    void OnDraw(UIDrawContext& context) override;
};

} // namespace engine
