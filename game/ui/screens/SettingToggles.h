#pragma once
// The on/off look of a setting's toggle, shared by the settings dialog and the pause page so both always
// show the same state: the toggle's object holds child 0, the "on" look, and child 1, the "off" look.
#include "engine/core/GameObject.h"

namespace vaeloria {

inline void ShowToggle(const engine::Ref<engine::GameObject>& toggle, bool on) {
    engine::GameObject* g = toggle.Get();
    if (!g) return;
    const auto& children = g->transform().children();
    if (children.size() > 0) children[0]->gameObject().SetActive(on);
    if (children.size() > 1) children[1]->gameObject().SetActive(!on);
}

} // namespace vaeloria
