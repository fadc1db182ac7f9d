#pragma once
// Fades a fighter's whole rig out while it teleports away and back in as it arrives, so a teleport reads as
// one body winking out and bursting back, never as parts pulled apart. The fade follows the clip being
// played: "Teleport" takes the rig from opaque to clear over its length, "Teleport_End" brings it back, and
// any other clip (a teleport cut short by a hit, say) shows the rig whole at once. The rig fades as one layer
// (RigRenderer::SetOpacity), so a half-faded body never shows its limbs through its torso. Look only:
// nothing of the fight reads it.
#include "engine/anim/Animator.h"
#include "engine/anim/RigRenderer.h"
#include "engine/core/Component.h"

namespace vaeloria {

class RigFade : public engine::Component {
public:
    static constexpr float MIN_ALPHA = 0.0f; // at the end of the vanish

    std::string TypeName() const override { return "RigFade"; }
    void Bind(engine::RigRenderer* rig, engine::Animator* animator);
    void LateUpdate() override;
    // 0 clear .. 1 opaque, as last applied.
    float alpha() const { return _alpha; }
    // The rig's opacity while `clipHash` plays at `normalizedTime` (0..1).
    static float AlphaFor(int clipHash, float normalizedTime);

private:
    engine::Ref<engine::RigRenderer> _rig;
    engine::Ref<engine::Animator> _animator;
    float _alpha = 1.0f;
};

} // namespace vaeloria
