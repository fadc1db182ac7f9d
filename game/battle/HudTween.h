#pragma once
// The entrance animation of a HUD element (top bar, banners, warning box): from a hidden pose (faded, scaled,
// pushed off by an offset) to its rest pose over `duration` seconds of game time, forwards or backwards.
// Progress lives here, not in a tween slot, so Rewind and GotoEnd are exact and work while inactive.
// Needs a UIRect on the object; adds a CanvasGroup for the fade if there is none.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/CanvasGroup.h"

namespace vaeloria {

class HudTween : public engine::Component {
public:
    float duration = 1.0f; // seconds, start to end
    engine::Ease ease = engine::Ease::OUT_BACK;
    float fromAlpha = 0.0f;       // at progress 0
    float fromScale = 1.0f;       // uniform, at progress 0
    engine::Vector2 fromOffset{}; // canvas units added to the rest position at progress 0

    void Awake() override;
    void Update() override;

    void PlayForward();   // runs towards the end from where it is
    void PlayBackwards(); // runs back towards the start from where it is
    void Rewind();        // jumps to the start and stops
    void GotoEnd();       // jumps to the end and stops

    float progress() const { return _progress; } // 0..1, linear
    bool isPlaying() const { return _direction != 0; }

private:
    void Apply();
    void CaptureRest();
    engine::Ref<engine::CanvasGroup> _group;
    engine::Vector2 _restPosition{};
    bool _captured = false;
    float _progress = 1.0f;
    int _direction = 0;
};

} // namespace vaeloria
