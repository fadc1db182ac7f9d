#pragma once
// A fighter's read-outs on screen (its HUD panel), as the fighter's code sees them. The HUD (battle/Hub)
// implements it; a fighter with no panel (headless runs, tests) simply has none.
#include <string>

#include "engine/core/Engine.h"

namespace vaeloria {

class FighterPanel : public engine::Component {
public:
    // Avatar = the sprite of that name in the panel's avatar pack; an empty name clears the portrait.
    virtual void SetAvatar(const std::string& image) = 0;
    virtual void SetHp(int currentHp, int maxHp) = 0;
    virtual void SetKi(float ki, float maxKi) = 0;
};

} // namespace vaeloria
