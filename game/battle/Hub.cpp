#include "game/battle/Hub.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace vaeloria {

void Hub::SetAvatar(const std::string& image) {
    avatar = image;
    if (engine::Image* img = IMG_AVATAR.Get())
        img->sprite = image.empty() ? std::string() : avatarPack + image + ".svg";
}

void Hub::SetName(const std::string& name) {
    nameText = name;
    if (engine::Text* t = TXT_NAME.Get()) t->SetText(name);
}

void Hub::SetHp(int currentHp, int maxHp) {
    hpText = std::to_string(currentHp) + "/" + std::to_string(maxHp);
    hpFill = maxHp > 0 ? engine::Mathf::Clamp01(float(currentHp) / float(maxHp)) : 0.0f;
    if (engine::Text* t = TXT_HP.Get()) t->SetText(hpText);
    if (engine::Image* img = IMG_HP.Get()) img->fillAmount = hpFill;
    if (hpFill < lostFill) {
        _lostHold = LOST_HOLD_SECONDS; // every new hit holds the trail again
    } else {
        lostFill = hpFill; // healing or a new fighter: no trail
        _lostHold = 0.0f;
    }
    if (engine::Image* img = IMG_HP_LOST.Get()) img->fillAmount = lostFill;
}

void Hub::Update() {
    if (lostFill <= hpFill) return;
    if (_lostHold > 0.0f) {
        _lostHold -= engine::Time::deltaTime;
        return;
    }
    lostFill = std::max(hpFill, lostFill - LOST_DRAIN_PER_SECOND * engine::Time::deltaTime);
    if (engine::Image* img = IMG_HP_LOST.Get()) img->fillAmount = lostFill;
}

void Hub::SetKi(float ki, float maxKi) {
    // A ki that is not a number would show garbage; the setter clamps, so this is only a guard.
    const float shown = std::isfinite(ki) ? ki : 0.0f;
    kiText = std::to_string(int(std::trunc(shown))) + "%";
    kiFill = maxKi > 0 ? engine::Mathf::Clamp01(shown / maxKi) : 0.0f;
    if (engine::Text* t = TXT_KI.Get()) t->SetText(kiText);
    if (engine::Image* img = IMG_KI.Get()) img->fillAmount = kiFill;
}

} // namespace vaeloria
