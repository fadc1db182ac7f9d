#pragma once
// The look of the beam-struggle push button. The control panel (TouchControls) owns the button itself and
// feeds its taps to the input button "PUSH_KI"; InputGUIHandle shows it when a struggle starts and hides it
// when the struggle ends or the beam goes away. This component, put on that node by Dress, makes it read as
// the moment of the fight: the struggle art, a "PUSH!" caption and a pulse that draws the thumb while shown.
#include "engine/core/Engine.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class BeamPushButton : public engine::Component {
public:
    // The fields templates may set (BeamPushButton.cpp).
    static void DeclareFields(engine::FieldBuilder<BeamPushButton>& fields);
    static constexpr const char* ART = "sprites/ui/beam_push_button.svg";

    float pulseScale = 0.08f; // extra scale at the peak of the pulse
    float pulseRate = 3;      // pulses per second

    // Dresses the push node (a UIRect with an Image): struggle art, caption, pulse. Returns the component.
    static BeamPushButton* Dress(engine::GameObject& pushNode);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float _phase = 0;
    engine::Vector3 _restScale = engine::Vector3::one();
};

} // namespace vaeloria
