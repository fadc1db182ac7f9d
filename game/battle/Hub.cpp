#include "game/battle/Hub.h"

namespace vaeloria {

void Hub::SetHp(int currentHp, int maxHp) {
    hpText = std::to_string(currentHp) + "/" + std::to_string(maxHp);
    hpFill = maxHp > 0 ? float(currentHp) / float(maxHp) : 0.0f;
}

void Hub::SetKi(float ki, float maxKi) {
    kiText = std::to_string(int(ki)) + "%";
    kiFill = maxKi > 0 ? ki / maxKi : 0.0f;
}

} // namespace vaeloria
