#pragma once
// The autopilot: plays the player's fighter with the bot's rules at a level of its own (demos, the balance
// tool, soak runs). It decides exactly as the opponent's bot does, consulted at the same moments of the same
// states, but it never touches the fighter's state machine: each decision becomes an intent that is carried
// out by moving the virtual stick and pressing the named buttons a person would press, so everything it does
// is something a player could do. Decisions made this frame reach the controls at the next frame's input.
//
// Each frame, before the fighter's states run (PlayerControl calls Drive after sampling the input):
//   1. the state the fighter is in is compared with last frame's: the end-of-action and hit consultations;
//   2. with no intent in flight, the thinking of the current state is asked;
//   3. the intent in flight is turned into this frame's buttons; it is done when the fighter reaches the
//      state it aimed at (or the queued one), and given up after INTENT_FRAMES frames.
#include <cstdint>

#include "game/ai/BOTControl.h"

namespace vaeloria {

class PlayerControl;

class AutoPilot : public BOTControl {
public:
    static constexpr int INTENT_FRAMES = 30; // a plan the fighter cannot follow is dropped after 0.5 s

    // Once per battle, after the fighter's input is set up. `level` is the AI level 1-15.
    void InitPilot(PlayerControl* player, int level) override;
    // One frame of playing; see the header comment.
    void Drive() override;
    // Releases every control it holds (the pilot leaves, the battle ends).
    void ReleaseControls();

    // Read-outs for tests and the developer overlay.
    StateID intent() const { return _intent; }
    StateID queuedIntent() const { return _queued; }

protected:
    void ChangeFighterState(StateID state, StateParamPtr param) override;
    void QueueFighterState(StateID state, StateParamPtr param) override;
    void AskFullBeamCharge() override {} // the player's beam always charges for its full time

private:
    // The buttons of one frame, written to the input system's scripted controls.
    struct Controls {
        float x = 0, y = 0;
        bool atk = false, ki = false, teleport = false, combo = false, special = false, transform = false,
             push = false;                  // taps
        bool block = false, charge = false; // holds
    };

    void ObserveTransition(StateID from, StateID to);
    void Consult(StateID current);
    bool IntentReached(StateID current) const;
    void Plan(StateID current, Controls& c);
    void Apply(const Controls& c);
    void ClearIntent();
    bool BeamStruggling() const;

    PlayerControl* _player = nullptr;
    StateID _intent = StateID::NULL_STATE;
    StateID _queued = StateID::NULL_STATE;
    int _intentAge = 0;
    StateID _lastState = StateID::NULL_STATE;
    bool _consultedThisEntry = false; // a combo step is consulted once, after AtkDelay
    float _blockLeft = 0;             // seconds of guard still asked for
    float _pushCountdown = 0;         // seconds to the next push in a beam struggle
    uint32_t _tapsLastFrame = 0;      // taps are released for a frame before they can go down again
    bool _holding = false;            // scripted controls are set and need releasing
};

} // namespace vaeloria
