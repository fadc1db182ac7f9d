#pragma once
// The battle manager. Holds the battle-wide pause broadcast that every enabled BaseObject listens to.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/battle/CameraControl.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class InGameManager : public SingletonMono<InGameManager> {
public:
    using OnPauseGameDelegate = engine::Event<bool>;
    // One subscriber per enabled BaseObject (fighters, skills, effects).
    static inline OnPauseGameDelegate OnPauseGame;

    // Invokes OnPauseGame(isPause) on all subscribers.
    static void PauseGame(bool isPause) { OnPauseGame.Invoke(isPause); }

    // The battle camera's controller; fighter states reach the camera through it. May be empty in a bare
    // scene (then nothing shakes).
    engine::Ref<CameraControl> camControl;

    // A fighter form's definition, "CharacterInfo/" + config_asset; null (with one log line) when absent.
    std::shared_ptr<const CharacterInfo> LoadCharacterInfo(const std::string& config_asset) {
        return vaeloria::LoadCharacterInfo(config_asset);
    }
};

} // namespace vaeloria
