#pragma once
// The battle manager. Holds the battle-wide pause broadcast that every enabled BaseObject listens to.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/battle/CameraControl.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class BaseCharacter;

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

    // The two fighters of the battle; the set-up links them here.
    engine::Ref<BaseCharacter> playerP1;
    engine::Ref<BaseCharacter> npcP2;

    // Called by each fighter when its intro has ended. Once both fighters are ready the opening runs (top
    // bar, "ready", the controls' entrance, "fight") and releases both into their idle state; until then,
    // and for any later call, nothing happens.
    void StartFight();
    bool fightStarted = false;

    // A fighter form's definition, "CharacterInfo/" + config_asset; null (with one log line) when absent.
    std::shared_ptr<const CharacterInfo> LoadCharacterInfo(const std::string& config_asset) {
        return vaeloria::LoadCharacterInfo(config_asset);
    }
};

} // namespace vaeloria
