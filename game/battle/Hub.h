#pragma once
// A fighter's HUD panel: health and ki read-outs, avatar and name.
#include <string>

#include "engine/core/Engine.h"

namespace vaeloria {

class Hub : public engine::Component {
public:
    // HP text "{0}/{1}"; bar fill = current / max.
    void SetHp(int currentHp, int maxHp);
    // Ki text "{0}%" with ki truncated to an integer; bar fill = ki / maxKi.
    void SetKi(float ki, float maxKi);
    // The avatar sprite by name (at creation and when the fighter transforms).
    void SetAvatar(const std::string& image) { avatar = image; }
    void SetName(const std::string& fighterName) { nameText = fighterName; }

    std::string hpText;
    std::string kiText;
    std::string avatar;
    std::string nameText;
    float hpFill = 1.0f;
    float kiFill = 0.0f;
};

} // namespace vaeloria
