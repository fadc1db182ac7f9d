#pragma once
// The player's controls, sampled once per frame (at the start of the player's fighter update) into flags the
// player's states read. Touch, keyboard and pad all feed the same named axes and buttons of engine::Input.
// A "went down" flag is true in exactly one frame per press.
namespace vaeloria {

class InputManager {
public:
    // Axis and button names shared with the touch controls and the key/pad bindings.
    static constexpr const char* AXIS_HORIZONTAL = "Horizontal";
    static constexpr const char* AXIS_VERTICAL = "Vertical";
    static constexpr const char* BTN_ATK = "ATK";
    static constexpr const char* BTN_CHARGE = "CHARGE";
    static constexpr const char* BTN_BLOCK = "BLOCK";
    static constexpr const char* BTN_KI = "KI";
    static constexpr const char* BTN_TELEPORT = "TELEPORT";
    static constexpr const char* BTN_COMBO = "COMBO";
    static constexpr const char* BTN_TRANSFORM_POWER = "TRANSFORM_POWER";
    static constexpr const char* BTN_SPECIAL = "SPECIAL";
    static constexpr const char* BTN_PUSH_KI = "PUSH_KI";

    float moveX = 0; // unit direction of the stick (any deflection is full speed), or 0
    float moveY = 0;
    bool attack = false;         // "ATK" went down
    bool charge = false;         // "CHARGE" held
    bool blockHold = false;      // "BLOCK" held
    bool ki = false;             // "KI" went down
    bool counter = false;        // no control sets it; always false
    bool teleport = false;       // "TELEPORT" went down
    bool combo = false;          // "COMBO" went down
    bool transformPress = false; // "TRANSFORM_POWER" went down
    bool specialPress = false;   // "SPECIAL" went down
    bool pushki = false;         // "PUSH_KI" went down

    void UpdateInput();

    // The stick rule: (x, y) divided by its length when that is above 1e-5, else (0, 0).
    static void Normalise(float& x, float& y);
};

} // namespace vaeloria
