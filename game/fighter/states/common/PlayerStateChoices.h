#pragma once
// Choices the player's idle and move states share: the transform button and the special button.
namespace vaeloria {

class PlayerControl;

struct PlayerStateChoices {
    // Power-up if it can be entered, else transformation if it can, else the menu's warning sound.
    static void PowerUpOrTransform(PlayerControl* player);
    // The single special skill for the Normal kind, else the special combo opener; each only when it can
    // be entered. True when a state was entered.
    static bool Special(PlayerControl* player);
};

} // namespace vaeloria
