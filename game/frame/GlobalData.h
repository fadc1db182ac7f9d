#pragma once
// The persistent root: survives every scene load and carries the loading covers and the frame's managers.
#include "engine/core/Engine.h"

namespace vaeloria {

class GlobalData : public engine::Component {
public:
    // The fighter the shop selects when it next opens; 0 for none in particular.
    static inline int char_id = 0;
    void Awake() override { engine::GameObject::DontDestroyOnLoad(&gameObject()); }
};

} // namespace vaeloria
