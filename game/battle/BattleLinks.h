#pragma once
// The battle manager's and the HUD's calls into the neighbours they drive: the camera rig and its
// controller, the stage's MapInfo, the touch-control panel, interface sounds, vibration, the interstitial
// advert and the developer switch. Each of these lives with its own module.
//
// Every call is raised on `onCue` first, in call order: the one place the battle's timeline can be watched
// from (tests, a developer trace) without reaching into the modules.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "game/fighter/CAMARE_TYPE.h"

namespace vaeloria {

class InGameManager;

enum class BattleCue {
    CONTROLS_SHOW,       // touch controls: entrance tween rewound and replayed
    CONTROLS_HIDE,       // touch controls: fully transparent
    CAMERA_ORTHOGRAPHIC, // the orthographic controller was put on the rig
    CAMERA_PERSPECTIVE,  // the perspective controller was put on the rig
    CAMERA_TARGETS,      // the controller was given both fighters
    CAMERA_END_P1,       // end of the fight: the camera turns to player 1
    CAMERA_END_P2,       // ... to player 2
    SOUND_READY,
    SOUND_FIGHT,
    SOUND_KO,
    SOUND_WARNING,
    SOUND_CLICK,
    VIBRATE_HARD,
    VIBRATE_STOP,
    MUSIC_FADE,
    INTERSTITIAL,
};

const char* BattleCueName(BattleCue cue);

class BattleLinks {
public:
    static inline engine::Event<BattleCue> onCue;

    // Stage: takes the stage's MapInfo into manager.currentMap. False when the stage carries none.
    static bool TakeStage(InGameManager& manager, engine::GameObject& stage);
    // The stage's spawn point of player 1 (p1 true) or 2; false when the stage names none.
    static bool SpawnPoint(const InGameManager& manager, bool p1, engine::Vector3& position);
    // The stage's camera kind; ORTHOGRAPHIC for a stage without its MapInfo.
    static CAMARE_TYPE CameraType(const InGameManager& manager);

    // Camera: puts the controller twin of `cameraType` on the rig into manager.camControl (ORTHOGRAPHIC, or
    // perspective for any other value).
    static void AddCameraControl(InGameManager& manager, engine::GameObject& rig, CAMARE_TYPE cameraType);
    static void SetCameraTarget(InGameManager& manager, engine::Transform* p1, engine::Transform* p2);
    static void ShowEndGame(InGameManager& manager, bool p1);

    static void ShowControl(bool show);
    // One of the SOUND_ cues.
    static void PlayMenuSound(BattleCue sound);
    static void VibrateHard();
    static void VibrateStop();
    static void FadeOutMusic();
    static void ShowInterstitial();
    static bool DevMode();
};

} // namespace vaeloria
