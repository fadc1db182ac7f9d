#pragma once
// Fades and gates a whole subtree. Nested groups multiply alpha and AND the two flags.
#include "engine/widgets/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1.0f;         // 0..1, multiplies the colour of every graphic below
    bool interactable = true;   // false: buttons below ignore presses and show their disabled look
    bool blocksRaycasts = true; // false: graphics below cannot be hit (taps fall through)

    void ApplyGroup(UIWalkState& state) override {
        state.alpha *= Mathf::Clamp01(alpha);
        state.interactable = state.interactable && interactable;
        state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts;
    }
};

} // namespace engine
