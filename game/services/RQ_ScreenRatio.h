#pragma once
// Shrinks a UI element on very wide screens: scale = 1.5 - 0.3 * width / height; when width / height is 2
// or more the element's local scale becomes (scale, scale, 1) at creation (a 2:1 screen gives 0.9).
// Narrower screens leave it unchanged.
#include "engine/core/Engine.h"

namespace vaeloria {

class RQ_ScreenRatio : public engine::Component {
public:
    float scale = 1.0f;
    void Awake() override;
};

} // namespace vaeloria
