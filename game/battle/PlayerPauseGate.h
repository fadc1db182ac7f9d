#pragma once
// The player's pause and resume of a battle (the pause page) take effect at one fixed point of a frame: the
// start of the next frame's updates, before anything of the fight moves. Wherever in a frame the page asked
// (a tap, a view's walk-in), the fight sees the same thing, so the tape can keep the frame and a replay
// pauses on that frame at that point; a replay applies the recorded pauses here instead.
#include <optional>

#include "engine/core/Engine.h"

namespace vaeloria {

class PlayerPauseGate : public engine::Component {
public:
    // The battle scene builds it before the fight's objects, so its Update runs before theirs.
    static PlayerPauseGate* Build();

    void Ask(bool paused) { _asked = paused; } // taken at the next Update
    void Update() override;

private:
    std::optional<bool> _asked;
};

} // namespace vaeloria
