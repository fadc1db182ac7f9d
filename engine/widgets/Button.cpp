/*
 * Shows a button's state on its target graphic. SetPressed shrinks the graphic's node and later
 * restores it, while OnPreDraw picks the tint from the pressed and interactable flags.
 */
#include "engine/widgets/Button.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"

namespace engine {

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Starts at the button's own node; disabled groups do not block.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
            g && g->isActiveAndEnabled() && !g->interactable)
            return false;
    return true;
}

void Button::SetPressed(bool pressed) {
    if (pressed == _pressed) return;
    _pressed = pressed;
    if (pressed) {
        Graphic* g = Target();
        if (!g) return;
        Transform& t = g->transform();
        // The scaled node is remembered so that release restores the same one, even if
        // targetGraphic changed during the press.
        _scaled = &t;
        _restScale = t.localScale;
        t.localScale = {_restScale.x * pressedScale, _restScale.y * pressedScale, _restScale.z};
    } else if (Transform* t = _scaled.Get()) {
        t->localScale = _restScale;
        _scaled.Reset();
    }
}

void Button::OnPreDraw(const UIWalkState& state) {
    Graphic* g = Target();
    if (!g) return;
    // The walk state supplies the inherited flag, so the parents are not searched here.
    bool enabled = interactable && state.interactable;
    g->SetStateTint(!enabled ? disabledColor : _pressed ? pressedColor : normalColor);
}

} // namespace engine
