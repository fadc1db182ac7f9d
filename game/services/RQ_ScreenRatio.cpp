/*
 * Sets the scale once, in Awake, so a later change of screen shape is not followed.
 */
#include "game/services/RQ_ScreenRatio.h"

#include "engine/platform/Screen.h"

namespace vaeloria {

void RQ_ScreenRatio::Awake() {
    const float ratio = engine::Screen::aspect();
    scale = 1.5f - 0.3f * ratio;
    if (ratio >= 2.0f) transform().localScale = {scale, scale, 1.0f};
}

} // namespace vaeloria
