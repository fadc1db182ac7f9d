#pragma once
// The battle manager. Holds the battle-wide pause broadcast that every enabled BaseObject listens to.
#include "engine/core/Event.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class InGameManager : public SingletonMono<InGameManager> {
public:
    using OnPauseGameDelegate = engine::Event<bool>;
    // One subscriber per enabled BaseObject (fighters, skills, effects).
    static inline OnPauseGameDelegate OnPauseGame;

    // Invokes OnPauseGame(isPause) on all subscribers.
    static void PauseGame(bool isPause) { OnPauseGame.Invoke(isPause); }
};

} // namespace vaeloria
