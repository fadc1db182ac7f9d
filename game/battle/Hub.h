#pragma once
// A fighter's HUD panel in the top bar: avatar, name, HP bar and read-out, ki bar and read-out.
// The widgets are set by the HUD builder; a panel missing one of them still keeps its read-outs, so the
// fighter code never has to care whether a HUD is on screen (headless runs, tests).
#include <string>

#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/fighter/FighterPanel.h"

namespace vaeloria {

class Hub : public FighterPanel {
public:
    engine::Ref<engine::Image> IMG_AVATAR;
    engine::Ref<engine::Image> IMG_HP; // FILLED, 0..1
    engine::Ref<engine::Image> IMG_KI; // FILLED, 0..1
    // Behind the HP fill: the health just lost, held for LOST_HOLD_SECONDS, then draining to the HP fill, so
    // a hit reads at a glance. Optional.
    engine::Ref<engine::Image> IMG_HP_LOST;
    static constexpr float LOST_HOLD_SECONDS = 0.5f;
    static constexpr float LOST_DRAIN_PER_SECOND = 0.8f; // bar fractions
    engine::Ref<engine::Text> TXT_HP;
    engine::Ref<engine::Text> TXT_KI;
    engine::Ref<engine::Text> TXT_NAME;
    // The avatar atlas: the folder holding one "<avatar>.svg" per fighter form.
    std::string avatarPack = "sprites/avatars/";

    // The last read-outs shown, kept even without widgets.
    std::string avatar;   // sprite name last set
    std::string nameText; // name last set
    std::string hpText;
    std::string kiText;
    float hpFill = 1.0f;
    float kiFill = 0.0f;
    float lostFill = 1.0f;

    // Avatar = the sprite named `image` in avatarPack; an empty name clears the portrait.
    void SetAvatar(const std::string& image) override;
    void SetName(const std::string& name);
    // HP text "{0}/{1}"; bar fill = current / max, kept in 0..1 (max 0 shows an empty bar).
    void SetHp(int currentHp, int maxHp) override;
    // Ki text "{0}%" with ki truncated towards zero (the ki value itself, not a ratio); fill = ki / maxKi.
    void SetKi(float ki, float maxKi) override;

    void Update() override;

private:
    float _lostHold = 0.0f;
};

} // namespace vaeloria
