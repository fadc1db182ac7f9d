#pragma once
// Runs the boot sequence when the boot scene starts: the frame's managers come up in a fixed order, each
// waited for, then the menu cover fades in and the menu scene loads behind it.
#include <functional>

#include "engine/core/Engine.h"
#include "game/frame/GameConfig.h"

namespace vaeloria {

class BootGameManager : public engine::Component {
public:
    // Exit status of a run stopped by configuration that cannot be loaded.
    static constexpr int EXIT_BAD_DATA = GameConfig::EXIT_BAD_DATA;
    void Start() override;
    bool finished = false;
    // True while the managers come up, one step after another, with nothing on screen yet.
    bool bringingUp = false;
    // True during the boot's fixed pause before the menu cover: scripted time, not load work.
    bool pausing = false;
    // When set, runs at the end of the boot instead of loading the menu (a battle entered from the command
    // line). Cleared after it runs.
    static inline std::function<void()> afterBoot;

private:
    engine::Routine Boot();
};

} // namespace vaeloria
