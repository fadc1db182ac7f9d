#pragma once
// Stacked dialogs above the views. The dialogs arrive with the screens.
#include "engine/core/Routine.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class DialogManager : public SingletonMono<DialogManager> {
public:
    engine::Routine DoInitalize() { co_await engine::WaitFrames(1); }
};

} // namespace vaeloria
