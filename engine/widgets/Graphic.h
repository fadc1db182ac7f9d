#pragma once
// A widget that draws: base of Image, Text and BlurPanel. Its colour is multiplied by every CanvasGroup alpha
// above it and by the state tint a Button sets on its target graphic.
#include "engine/core/Math.h"
#include "engine/widgets/UIBehaviour.h"

namespace engine {

class Graphic : public UIBehaviour {
public:
    Color color = Color::White();
    // When false the pointer passes through this graphic to whatever lies below.
    bool raycastTarget = true;

    // Multiplied into the colour at draw time; owned by the Button that targets this graphic.
    void SetStateTint(Color tint) { _stateTint = tint; }
    Color stateTint() const { return _stateTint; }

    bool IsRaycastTarget() const override { return raycastTarget; }

protected:
    // `c` times the state tint, alpha times the walk's group alpha.
    Color FinalColor(Color c, const UIWalkState& state) const {
        return {c.r * _stateTint.r, c.g * _stateTint.g, c.b * _stateTint.b, c.a * _stateTint.a * state.alpha};
    }

private:
    Color _stateTint = Color::White();
};

} // namespace engine
