#include "game/battle/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/CameraShake.h"
#include "game/battle/OrthographicCameraControl.h"
#include "game/battle/PerspectiveCameraControl.h"

namespace vaeloria {

engine::GameObject* CameraRig::Create(engine::Transform* parent) {
    auto* rig = engine::GameObject::Create("CameraRig", parent);
    auto* fx = engine::GameObject::Create("skillActiveFx", &rig->transform());
    // In front of the camera for the perspective twin; depth is ignored by the orthographic one.
    fx->transform().localPosition = {0, 0, BACKDROP_DEPTH};
    auto* backdrop = fx->AddComponent<engine::SpriteRenderer>();
    backdrop->sprite = BACKDROP_SPRITE;
    backdrop->size = {BACKDROP_WIDTH, BACKDROP_HEIGHT};
    backdrop->sortingLayerName = "Stage";
    backdrop->sortingOrder = 900; // over every stage piece, under the fighters
    fx->SetActive(false);

    auto* cam = engine::GameObject::Create("MainCamera", &rig->transform());
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.02f, 0.02f, 0.05f, 1};
    camera->placed = false; // the stage is loaded frames before SetCameraTarget moves and zooms the camera
    cam->AddComponent<CameraShake>()->maxShakeAmount = SHAKE_STRENGTH;
    return rig;
}

CameraControl* CameraRig::AddCameraControl(engine::GameObject& rig, CAMARE_TYPE type) {
    if (type == CAMARE_TYPE::PERSPECTIVE) return rig.AddComponent<PerspectiveCameraControl>();
    auto* ortho = rig.AddComponent<OrthographicCameraControl>();
    ortho->showTargetOrthographicSize = SHOW_TARGET_SIZE;
    ortho->endGameOrthographicSize = END_GAME_SIZE;
    return ortho;
}

} // namespace vaeloria
