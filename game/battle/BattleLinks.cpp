/*
 * Passes the battle's requests on to the camera, controls, audio, vibration and advert modules.
 * The state it works with lives in the manager: TakeStage fills currentMap, which SpawnPoint and
 * CameraType read, and AddCameraControl fills camControl, which SetCameraTarget and ShowEndGame
 * use. So the stage has to be taken before its data is asked for, and the controller added before
 * it is aimed. The stage lookups and DevMode only answer a question and raise no cue.
 */
#include "game/battle/BattleLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/battle/InGameManager.h"
#include "game/services/RQ_Interface.h"

#include "game/audio/MenuSoundIndex.h"
#include "game/audio/VibrateManager.h"
#include "game/battle/CameraRig.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/MapInfo.h"

namespace vaeloria {

const char* BattleCueName(BattleCue cue) {
    switch (cue) {
    case BattleCue::CONTROLS_SHOW:
        return "CONTROLS_SHOW";
    case BattleCue::CONTROLS_HIDE:
        return "CONTROLS_HIDE";
    case BattleCue::CAMERA_ORTHOGRAPHIC:
        return "CAMERA_ORTHOGRAPHIC";
    case BattleCue::CAMERA_PERSPECTIVE:
        return "CAMERA_PERSPECTIVE";
    case BattleCue::CAMERA_TARGETS:
        return "CAMERA_TARGETS";
    case BattleCue::CAMERA_END_P1:
        return "CAMERA_END_P1";
    case BattleCue::CAMERA_END_P2:
        return "CAMERA_END_P2";
    case BattleCue::SOUND_READY:
        return "SOUND_READY";
    case BattleCue::SOUND_FIGHT:
        return "SOUND_FIGHT";
    case BattleCue::SOUND_KO:
        return "SOUND_KO";
    case BattleCue::SOUND_WARNING:
        return "SOUND_WARNING";
    case BattleCue::SOUND_CLICK:
        return "SOUND_CLICK";
    case BattleCue::VIBRATE_HARD:
        return "VIBRATE_HARD";
    case BattleCue::VIBRATE_STOP:
        return "VIBRATE_STOP";
    case BattleCue::MUSIC_FADE:
        return "MUSIC_FADE";
    case BattleCue::INTERSTITIAL:
        return "INTERSTITIAL";
    }
    // Reached only by a value outside the enumerators. With no default label above, a compiler can
    // warn when a new cue is left without its case.
    return "?";
}

bool BattleLinks::TakeStage(InGameManager& manager, engine::GameObject& stage) {
    // The assignment happens whether or not a MapInfo is found, so a failed take does not leave
    // the previous stage's map in place.
    manager.currentMap = stage.GetComponentInChildren<MapInfo>(true);
    return bool(manager.currentMap);
}

bool BattleLinks::SpawnPoint(const InGameManager& manager, bool p1, engine::Vector3& position) {
    MapInfo* map = manager.currentMap.Get();
    // A missing map and an unset point both end as null here, and `position` is then left as the
    // caller had it.
    engine::Transform* point = map ? (p1 ? map->p1SpawmPoint : map->p2SpawmPoint).Get() : nullptr;
    if (!point) return false;
    position = point->position();
    return true;
}

CAMARE_TYPE BattleLinks::CameraType(const InGameManager& manager) {
    if (MapInfo* map = manager.currentMap.Get()) return map->cameraType;
    return CAMARE_TYPE::ORTHOGRAPHIC; // a stage without its data is framed flat
}

void BattleLinks::AddCameraControl(InGameManager& manager, engine::GameObject& rig, CAMARE_TYPE cameraType) {
    // The cue and the controller are both chosen from this one flag, so what listeners hear
    // matches what the rig gets.
    const bool ortho = cameraType == CAMARE_TYPE::ORTHOGRAPHIC;
    onCue.Invoke(ortho ? BattleCue::CAMERA_ORTHOGRAPHIC : BattleCue::CAMERA_PERSPECTIVE);
    // A number a stage's data may hold outside the two kinds is framed in perspective.
    manager.camControl =
        CameraRig::AddCameraControl(rig, ortho ? CAMARE_TYPE::ORTHOGRAPHIC : CAMARE_TYPE::PERSPECTIVE);
}

void BattleLinks::SetCameraTarget(InGameManager& manager, engine::Transform* p1, engine::Transform* p2) {
    // Raised even when no controller is there to aim, so the cue marks the request, not its
    // success.
    onCue.Invoke(BattleCue::CAMERA_TARGETS);
    if (CameraControl* cam = manager.camControl.Get()) cam->SetCameraTarget(p1, p2);
}

void BattleLinks::ShowEndGame(InGameManager& manager, bool p1) {
    onCue.Invoke(p1 ? BattleCue::CAMERA_END_P1 : BattleCue::CAMERA_END_P2);
    if (CameraControl* cam = manager.camControl.Get()) {
        if (p1)
            cam->ShowEndGameP1();
        else
            cam->ShowEndGameP2();
    }
}

void BattleLinks::ShowControl(bool show) {
    onCue.Invoke(show ? BattleCue::CONTROLS_SHOW : BattleCue::CONTROLS_HIDE);
    InputGUIHandle::I()->ShowControl(show);
}

void BattleLinks::PlayMenuSound(BattleCue sound) {
    onCue.Invoke(sound);
    // Stays None for a cue that is not a sound: VIBRATE_STOP passed here would still reach the
    // listeners but play nothing.
    MenuSoundIndex index = MenuSoundIndex::None;
    switch (sound) {
    case BattleCue::SOUND_READY:
        index = MenuSoundIndex::READY;
        break;
    case BattleCue::SOUND_FIGHT:
        index = MenuSoundIndex::FIGHT;
        break;
    case BattleCue::SOUND_KO:
        index = MenuSoundIndex::KO;
        break;
    case BattleCue::SOUND_WARNING:
        index = MenuSoundIndex::WARNING;
        break;
    case BattleCue::SOUND_CLICK:
        index = MenuSoundIndex::CLICK;
        break;
    default:
        break;
    }
    if (index != MenuSoundIndex::None) AudioManager::I()->PlaySound(index);
}

void BattleLinks::VibrateHard() {
    onCue.Invoke(BattleCue::VIBRATE_HARD);
    VibrateManager::I()->VibrateHard();
}

void BattleLinks::VibrateStop() {
    onCue.Invoke(BattleCue::VIBRATE_STOP);
    VibrateManager::I()->VibrateStop(); // honours the setting itself
}

void BattleLinks::FadeOutMusic() {
    onCue.Invoke(BattleCue::MUSIC_FADE);
    AudioManager::I()->StopFadeMusic();
}

void BattleLinks::ShowInterstitial() {
    onCue.Invoke(BattleCue::INTERSTITIAL);
    // Without a current facade the cue has still gone out and the battle carries on with no
    // advert.
    if (RQ_Interface* facade = RQ_Interface::Current()) facade->Interstitial_Show();
}

bool BattleLinks::DevMode() {
    RQ_Interface* facade = RQ_Interface::Current();
    // No facade counts as developer mode off.
    return facade && facade->devMode;
}

} // namespace vaeloria
