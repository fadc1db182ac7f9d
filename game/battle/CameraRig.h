#pragma once
// The battle camera rig the battle manager builds at set-up:
//   "CameraRig"            moved by the controller
//     "skillActiveFx"      first child: the dark backdrop shown while the camera focuses a skill (inactive)
//     "MainCamera"         tagged "MainCamera": engine Camera + CameraShake
// AddCameraControl then adds the controller twin the stage asks for; call SetCameraTarget on it once both
// fighters exist.
#include "engine/core/GameObject.h"
#include "game/battle/CameraControl.h"
#include "game/fighter/CAMARE_TYPE.h"

namespace vaeloria {

struct CameraRig {
    static constexpr const char* BACKDROP_SPRITE = "sprites/stages/skill_backdrop.svg";
    // World units; our fighters are about 180 units tall, so the design's 0.7 would not be seen.
    static constexpr float SHAKE_STRENGTH = 9.0f;
    // Orthographic cinematic close-ups that show a whole 180-unit fighter (the defaults would show its legs).
    static constexpr float SHOW_TARGET_SIZE = 170.0f, END_GAME_SIZE = 190.0f;
    // The backdrop covers the orthographic close-up at SHOW_TARGET_SIZE and, shrunk to 0.4 × 0.3 by the
    // perspective twin, the field of view 50 at BACKDROP_DEPTH in front of the camera.
    static constexpr float BACKDROP_WIDTH = 800, BACKDROP_HEIGHT = 450, BACKDROP_DEPTH = 120;

    static engine::GameObject* Create(engine::Transform* parent = nullptr);
    // Adds OrthographicCameraControl (with the close-up sizes above) or PerspectiveCameraControl to `rig`.
    static CameraControl* AddCameraControl(engine::GameObject& rig, CAMARE_TYPE type);
};

} // namespace vaeloria
