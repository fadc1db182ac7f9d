#pragma once
// The pause-aware base of fighters, skills and effects. While enabled it listens to the battle's pause
// broadcast (PauseAll, sent by the battle); while paused its per-frame work (_Update) is skipped. Routines
// keep running.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace vaeloria {

class BaseObject : public engine::Component {
public:
    bool canBePause = true; // false: the pause broadcast is ignored
    bool _isPause = false;

    virtual void OnPauseGame(bool isPause) { _isPause = isPause; }
    virtual void _OnEnable();
    virtual void _OnDisable();
    virtual void _Update() {}

    void OnEnable() override { _OnEnable(); }
    void OnDisable() override { _OnDisable(); }
    void Update() override {
        if (!_isPause) _Update();
    }

    // The pause broadcast: one subscriber per enabled BaseObject. The battle sends it (its manager names it
    // InGameManager::OnPauseGame); it lives here so that everything pause-aware below the battle can hear it.
    static inline engine::Event<bool> pauseBroadcast;
    // Sends the pause broadcast to every enabled BaseObject, in the order they subscribed.
    static void PauseAll(bool isPause) { pauseBroadcast.Invoke(isPause); }

    // The broadcast's entry: honours canBePause.
    void _OnPauseGame(bool isPause) {
        if (canBePause) OnPauseGame(isPause);
    }

private:
    int _pauseToken = 0;
};

} // namespace vaeloria
