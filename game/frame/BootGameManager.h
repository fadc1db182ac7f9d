#pragma once
// Runs the boot sequence when the boot scene starts: the frame's managers come up in a fixed order, each
// waited for, then the menu cover fades in and the menu scene loads behind it.
#include "engine/core/Engine.h"

namespace vaeloria {

class BootGameManager : public engine::Component {
public:
    void Start() override;
    bool finished = false;

private:
    engine::Routine Boot();
};

} // namespace vaeloria
