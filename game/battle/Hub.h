#pragma once
// A fighter's HUD panel: health and ki read-outs.
#include <string>

#include "engine/core/Engine.h"

namespace vaeloria {

class Hub : public engine::Component {
public:
    // HP text "{0}/{1}"; bar fill = current / max.
    void SetHp(int currentHp, int maxHp);
    // Ki text "{0}%" with ki truncated to an integer; bar fill = ki / maxKi.
    void SetKi(float ki, float maxKi);

    std::string hpText;
    std::string kiText;
    float hpFill = 1.0f;
    float kiFill = 0.0f;
};

} // namespace vaeloria
