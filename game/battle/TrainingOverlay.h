#pragma once
// The training overlay: for practising, both fighters' attack and body boxes, their state names, HP and ki
// as numbers, the frame counter, the player's last inputs as a strip that scrolls left, and the damage of
// the player's last combo. Toggled by a small HUD button, F1 or a pad's Select ("TRAINING_OVERLAY").
//
// It only reads the fight. Off, it has no pass in the renderer and its widgets are inactive: all it does a
// frame is look at the toggle.
// Under the pause page nothing of it shows, its button neither, and the toggle waits for the resume.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "game/data/Replay.h"

namespace engine {
class InputSystem;
class Painter;
class Text;
} // namespace engine

namespace vaeloria {

class BaseCharacter;

class TrainingOverlay : public engine::Component {
public:
    static constexpr const char* TOGGLE_BUTTON = "TRAINING_OVERLAY"; // the input button (F1, pad Select)
    static constexpr int STRIP_LENGTH = 9;                           // inputs shown in the strip
    // Hits closer together than this (or landing while the victim still reels) make one combo.
    static constexpr int COMBO_GAP_FRAMES = 30;

    // Builds the toggle button and the (hidden) overlay under the HUD's root.
    static TrainingOverlay* Build(engine::Transform& hud);
    // Binds the toggle's key and pad button; once at boot with the other controls.
    static void BindToggle(engine::InputSystem& input);

    void Update() override;
    void OnDestroy() override;

    void SetShown(bool shown);
    void Toggle() { SetShown(!_shown); }
    bool shown() const { return _shown; }

    // What the overlay has read, for tests.
    struct Combo {
        int hits = 0, damage = 0;
    };
    Combo lastCombo() const { return _combo; }
    // A short name of a fighter state ("IDLE", "COMBO 2", "KI BEAM").
    static const char* StateLabel(int stateId);
    // An input as the strip shows it: the stick's direction (U, D, L, R, UR, ...) and the buttons.
    static std::string InputLabel(const ReplayInput& in);

private:
    void Read(BaseCharacter* p1, BaseCharacter* p2);
    void Draw(engine::Painter& painter);
    void ShowStrip();

    bool _shown = false;
    bool _covered = false; // the pause page is up: nothing of the overlay shows
    int _pass = 0;         // renderer pass id while shown
    engine::Ref<engine::GameObject> _panel, _toggle;
    engine::Ref<engine::Text> _p1Text, _p2Text, _frameText, _comboText;
    std::array<engine::Ref<engine::Text>, STRIP_LENGTH> _strip;
    struct Entry {
        ReplayInput input;
        int frames = 0;
    };
    std::array<Entry, STRIP_LENGTH> _inputs{}; // oldest first
    int _inputCount = 0;
    bool _haveInput = false;
    ReplayInput _lastInput;
    int _lastHits = -1, _lastDamage = 0; // the opponent's counts when last read
    int64_t _lastHitFrame = -1000;
    Combo _combo, _running;
};

} // namespace vaeloria
