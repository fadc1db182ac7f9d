#pragma once
// A tappable widget. A click fires when a pointer goes down on the button and comes up over it (or within
// moveTolerancePx of where it went down), unless a parent ScrollRect took the gesture as a drag first.
// While pressed the target graphic is tinted pressedColor and its node scaled by pressedScale; while not
// interactable (own flag or a CanvasGroup above) it is tinted disabledColor and ignores presses.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/widgets/UIBehaviour.h"

namespace engine {

class Graphic;

class Button : public UIBehaviour {
public:
    bool interactable = true;
    Event<> onClick;

    // The graphic that shows the state; null means the first Graphic on this object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float pressedScale = 0.95f;
    float moveTolerancePx = 24.0f; // screen pixels

    // Own flag and every CanvasGroup on this object and above.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    // Internal, for UISystem.
    void SetPressed(bool pressed);
    void Click() { onClick.Invoke(); }

    void OnPreDraw(const UIWalkState& state) override;
    void OnDisable() override { SetPressed(false); }

private:
    Graphic* Target() const;
    bool _pressed = false;
    Vector3 _restScale = Vector3::one(); // scale of the target's node before the press
    Ref<Transform> _scaled;
};

} // namespace engine
