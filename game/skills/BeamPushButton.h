#pragma once
// The beam-struggle push button on the battle HUD. A tap reads to the fighter states as the input button
// "PUSH_KI" going down for one frame (the same name the keyboard and pad bind), so the player's beam state
// needs no knowledge of the widget. Shown when a struggle starts, hidden when it ends or the beam goes
// away mid-struggle (KiBeam::GetDestroy calls HideAll). While shown it pulses to draw the thumb.
#include "engine/core/Engine.h"

namespace engine {
class Button;
}

namespace vaeloria {

class BeamPushButton : public engine::Component {
public:
    static constexpr const char* PUSH_BUTTON = "PUSH_KI";

    engine::Ref<engine::Button> button; // the widget; found on this object when not set
    float pulseScale = 0.08f;           // extra scale at the peak of the pulse
    float pulseRate = 6;                // pulses per second

    std::string TypeName() const override { return "BeamPushButton"; }

    BeamPushButton();
    ~BeamPushButton() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Builds the button under a UI node of the HUD's canvas (bottom-right, above the attack buttons), hidden.
    static BeamPushButton* Build(engine::Transform& uiParent);

    void Show();
    void Hide();
    bool IsShown() const;
    // Hides every live push button (safe when there is none).
    static void HideAll();
    // Taps so far (for the HUD's counter and tests).
    int taps() const { return _taps; }

    void OnTap();

private:
    bool _release = false; // the scripted "PUSH_KI" is down and goes up next frame
    int _taps = 0;
    float _phase = 0;
    engine::Vector3 _restScale = engine::Vector3::one();
    int _subscription = 0;
};

} // namespace vaeloria
