#include "game/fighter/look/RigFade.h"

#include <algorithm>

namespace vaeloria {

namespace {
constexpr int VANISH = engine::Animator::StringToHash("Teleport");
constexpr int APPEAR = engine::Animator::StringToHash("Teleport_End");
} // namespace

void RigFade::Bind(engine::RigRenderer* rig, engine::Animator* animator) {
    _rig = engine::Ref<engine::RigRenderer>(rig);
    _animator = engine::Ref<engine::Animator>(animator);
}

float RigFade::AlphaFor(int clipHash, float normalizedTime) {
    float t = std::clamp(normalizedTime, 0.0f, 1.0f);
    // Eased so most of the body is still there for the first frames: the eye sees it go, not just gone.
    if (clipHash == VANISH) return std::max(MIN_ALPHA, 1.0f - t * t);
    if (clipHash == APPEAR) return std::min(1.0f, MIN_ALPHA + (1.0f - MIN_ALPHA) * std::min(1.0f, t * 1.6f));
    return 1.0f;
}

void RigFade::LateUpdate() {
    engine::RigRenderer* rig = _rig.Get();
    engine::Animator* animator = _animator.Get();
    if (!rig || !animator || !rig->built()) return;
    float a = AlphaFor(animator->GetCurrentClipHash(), animator->normalizedTime());
    if (a == _alpha) return; // most frames: nothing to touch
    _alpha = a;
    rig->SetOpacity(a);
}

} // namespace vaeloria
