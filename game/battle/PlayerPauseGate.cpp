#include "game/battle/PlayerPauseGate.h"

#include "game/battle/InGameManager.h"
#include "game/data/Replay.h"

namespace vaeloria {

PlayerPauseGate* PlayerPauseGate::Build() {
    return engine::GameObject::Create("PlayerPauseGate")->AddComponent<PlayerPauseGate>();
}

void PlayerPauseGate::Update() {
    if (ReplayDeck::playing()) {
        while (std::optional<bool> pause = ReplayDeck::PauseDue())
            InGameManager::PauseGame(*pause);
        _asked.reset(); // a replay has no pause page of its own to listen to
        return;
    }
    if (!_asked) return;
    ReplayDeck::PlayerPaused(*_asked);
    InGameManager::PauseGame(*_asked);
    _asked.reset();
}

} // namespace vaeloria
