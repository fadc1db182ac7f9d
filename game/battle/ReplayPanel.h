#pragma once
// The look of a battle being played back from a replay: a "REPLAY" mark and the playback controls (pause,
// step one frame, 1x, 2x, 4x), built on the battle HUD when the replay deck is playing. The controls only
// choose how many engine steps the window's loop runs per tick; the battle itself never knows.
#include "engine/core/Engine.h"

namespace engine {
class Text;
}

namespace vaeloria {

class ReplayPanel : public engine::Component {
public:
    // Builds the mark and the controls under the HUD's root.
    static ReplayPanel* Build(engine::Transform& hud);

    // The playback speed, shared with the window's loop (one panel at a time).
    static int speed() { return _speed; } // 1, 2 or 4 steps per tick
    static bool paused() { return _paused; }
    static void SetSpeed(int stepsPerTick);
    static void TogglePause();
    static void StepOnce(); // while paused: one more frame
    // Steps the loop runs for one tick of the clock: `speed` when playing, the requested steps when paused.
    static int TakeSteps();
    static void ResetPlayback(); // 1x, playing

    void LateUpdate() override; // the buttons show the current speed and state

private:
    static inline int _speed = 1;
    static inline bool _paused = false;
    static inline int _stepsAsked = 0;
    engine::Ref<engine::Text> _pauseLabel;
    engine::Ref<engine::Text> _speedLabels[3];
    engine::Ref<engine::Text> _frameLabel;
};

} // namespace vaeloria
