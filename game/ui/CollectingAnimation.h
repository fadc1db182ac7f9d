#pragma once
// One coin of a coin burst: it bursts out from where it was placed, slowing down, then flies to the money
// counter while shrinking, and when it lands it adds the value it carries to the counter's number. Coins are
// pooled by their controller (CollectingEffectController) and only hidden after landing.
//
// Units: positions are canvas units in the coin's parent (the controller's start point); the burst factors
// are canvas units per step; times are seconds of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CollectingEffectController;

class CollectingAnimation : public engine::Component {
public:
    enum class PLAY_SOUND_MODE : int { NONE = 0, AT_BEGINNING = 1, AT_THE_END = 2 };
    enum class EXPANSION_MODE : int { UPWARD = 0, EXPLOSION = 1 };

    static void DeclareFields(engine::FieldBuilder<CollectingAnimation>& fields);

    float _moveUpFactor = 8.0f;          // burst: canvas units per step, upwards (or the vertical spread)
    float _moveHorizontalFactor = 3.0f;  // burst: horizontal spread, canvas units per step
    float _scaleDiminutionFactor = 2.0f; // the coin ends its flight this many times smaller
    float _expansionDuration = 1.0f;
    float _animationSpeed = 2.0f;
    engine::Ref<engine::Image> _image;

    bool _animationRunning = false;
    engine::Ref<CollectingEffectController> _collectinEffectController;
    engine::Ref<engine::UIRect> _itemDisplayerTransform; // destination: the money counter
    engine::Ref<engine::Text> _DestianText;              // counted up when this coin lands
    PLAY_SOUND_MODE _playSoundMode = PLAY_SOUND_MODE::NONE;
    EXPANSION_MODE _expansionMode = EXPANSION_MODE::UPWARD;
    int _addValue = 0;   // Kroni this coin carries
    int _startValue = 0; // the destination label's number when this coin landed, before its value

    void Awake() override;
    // Starts the burst and flight (the controller has placed the coin and set its fields).
    void Launch();
    engine::Routine CollectAnimation();

    // Where the destination's centre lies in this coin's parent space (canvas units from the parent's pivot).
    engine::Vector2 DestinationInParent() const;

private:
    engine::UIRect* Rect() const;
    void Land();
};

} // namespace vaeloria
