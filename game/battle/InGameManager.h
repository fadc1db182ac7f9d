#pragma once
// The battle manager: builds one battle from GameManager's choices (stage, camera controller, the two
// fighters), links the fighters, runs the intro and the ready/fight opening and releases both fighters into
// their idle state. It owns the battle-wide pause broadcast and the state the fighter states share. No time
// limit and no per-frame logic: the battle ends through the fighters' death and win handling and the HUD.
//
// Set-up (DoInitalize, started when the scene starts) does one step per frame:
//   frame 0 effect pool, developer panel | 1 stage | 2 camera controller | 3 player | 4 NPC
//   frame 5 opponents linked, camera targets | frame 6 intro (PREPARE; +0.5 s cover out, HUD hidden;
//   +1.5 s both fighters INTRO). When both intros have ended: the fight start (see _startFight).
// A missing stage, fighter, table row or camera rig stops the battle: one log line, and the engine is asked
// to quit with a failure status.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/data/CharacterInfo.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/data/ConfigRecords.h"
#include "game/frame/SingletonMono.h"

#include "game/battle/CameraControl.h"
#include "game/fighter/MapInfo.h"
#include "game/fx/BaseObject.h"

namespace vaeloria {

class BaseCharacter;
class CameraControl;
class MapInfo;
struct ConfigWarriorRecord;

class InGameManager : public SingletonMono<InGameManager> {
public:
    static constexpr const char* POOL_OBJECT_NAME = "InGameEffectPool"; // the pool is "InGameEffect"
    static constexpr const char* CAMERA_TAG = "INGAME_CAM";

    // Fields, in the order the design lists them.
    engine::Ref<MapInfo> currentMap;
    engine::Ref<BaseCharacter> npcP2;
    engine::Ref<BaseCharacter> playerP1;
    engine::Ref<CameraControl> camControl;
    int TeleAtkCounter = 0; // teleport attacks of both fighters since the last completed four-hit combo
    using OnPauseGameDelegate = engine::Event<bool>;
    // One subscriber per enabled BaseObject (fighters, skills, effects); the event itself is BaseObject's.
    static inline OnPauseGameDelegate& OnPauseGame = BaseObject::pauseBroadcast;
    engine::Ref<engine::GameObject> DevMode; // the developer panel, shown only in developer mode
    bool player_teleport = false;

    // Set by the battle scene for its own manager. A bare one (I() asked outside a battle: tools, tests of
    // other parts) builds nothing.
    bool setUpOnStart = false;

    void Start() override;
    // Losing focus only stops a running vibration; it never pauses the battle.
    void OnApplicationFocus(bool hasFocus) override;

    engine::Routine DoInitalize();
    // Build player 1 / player 2 (false after a fatal error, already logged).
    bool CreatePlayer();
    bool CreateNPC();
    // "CharacterInfo/" + configName; null when the asset is missing or malformed.
    std::shared_ptr<const CharacterInfo> LoadCharacterInfo(const std::string& configName);
    void PrebuildFighterEffects(const BaseCharacter& fighter);
    engine::Routine Intro();
    // Called by both intro states when they end: starts the opening once both fighters are ready; any other
    // call does nothing.
    void StartFight();
    engine::Routine _startFight();

    // Sends the pause broadcast to every enabled BaseObject (fighters, skills, effects).
    static void PauseGame(bool isPause) { BaseObject::PauseAll(isPause); }

    // Leave for the menu behind the menu cover / replay the same battle behind the battle cover. Only the
    // first call of a battle starts a transition.
    void ChangeScene();
    void ReLoadScene();

    // Developer panel.
    void SetEnemyDead();
    void devEndFigher(bool isPlayerWin);
    void onDeadColor(bool isPlayer);

    bool fightStarted() const { return _fightStarted; }         // the opening banners began
    bool fightersReleased() const { return _fightersReleased; } // "fight!" is over: both may act
    bool setupDone() const { return _setupDone; }

private:
    bool CreateFighter(bool p1);
    // Empty when every form of the fighter (definition, animation set, skin, the templates it names) loads;
    // otherwise what failed, naming the file.
    static std::string CheckFighterForms(const ConfigWarriorRecord& record);
    void Fatal(const std::string& what);
    bool _fightStarted = false;
    bool _fightersReleased = false;
    bool _setupDone = false;
    bool _leaving = false;
    bool _failed = false;
};

} // namespace vaeloria
