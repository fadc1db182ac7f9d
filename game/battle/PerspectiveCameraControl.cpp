/*
 * Eases the perspective battle camera by changing its field of view, with sizes measured on the
 * fighters' plane. SetCameraTarget prepares the rig and sets isInitDone, without which LateUpdate
 * returns at once. The Show calls then choose between framing both fighters and following one
 * target, and LateUpdate carries that choice out. VisibleHeight links the two units: it turns the
 * eased angle into the world height used for centring and limits.
 */
#include "game/battle/PerspectiveCameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vaeloria {

// Half the angle spans half the height: at depth 100, 90 degrees shows 2 * 100 * tan(45°) = 200
// units. Without mapInfo the result is 0.
float PerspectiveCameraControl::VisibleHeight(float fov) const {
    float depth = mapInfo ? mapInfo->cameraDepth : 0;
    return 2 * depth * std::tan(fov * engine::DEG2RAD / 2);
}

void PerspectiveCameraControl::SetCameraTarget(engine::Transform* p1, engine::Transform* p2) {
    ShowHud(true, false); // the set-up shows the top bar only; the fight's start brings the controls
    // On failure isInitDone is not set, and the lines below, which need mapInfo and mainCamera,
    // are skipped.
    if (!FindRigParts()) return;
    skillActiveFx = SkillActiveFxObject();
    if (skillActiveFx) skillActiveFx->transform().localScale = {0.4f, 0.3f, 1};
    _trans->SetPosition(mapInfo->cameraStartPoint);
    targetPosition = mapInfo->cameraStartPoint;
    targetFOV = mapInfo->zoomInFov;
    mainCamera->orthographic = false;
    // Set at once, so the first frame shows the zoomed-in view without easing.
    mainCamera->fieldOfView = targetFOV;
    mainCamera->placed = true;
    showAllTarget = true;
    playerP1 = p1;
    npcP2 = p2;
    UpdateOffset();
    isInitDone = true;
}

void PerspectiveCameraControl::UpdateOffset() {
    if (!mainCamera || !mapInfo) return;
    camAspect = mainCamera->aspect();
    minCamHeight = VisibleHeight(mapInfo->zoomInFov);
    minCamWidth = minCamHeight * camAspect;
}

void PerspectiveCameraControl::ShakeNormal() {
    if (shake) shake->Shake();
}
void PerspectiveCameraControl::ShakeShort() {
    if (shake) shake->ShakeShort();
}

void PerspectiveCameraControl::ShowAll() {
    ShowHud(true);
    if (skillActiveFx) skillActiveFx->SetActive(false);
    showAllTarget = true;
    lerpFOVSpd = 12;
    lerpDistanceSpd = 80;
    cacheTarget.Reset();
}

// The movement rate is a parameter because skills follow their target at 50 units per frame and
// the end of the fight at 80.
void PerspectiveCameraControl::Focus(engine::Transform* target, float fov, float moveSpeed) {
    ShowHud(false);
    lerpFOVSpd = 50;
    lerpDistanceSpd = moveSpeed;
    oneFOV = fov;
    cacheTarget = target;
    showAllTarget = false;
}

void PerspectiveCameraControl::ShowTarget(engine::Transform* newTarget, float rotation) {
    if (skillActiveFx) {
        skillActiveFx->transform().localRotation = rotation;
        skillActiveFx->SetActive(true);
    }
    Focus(newTarget, SHOW_TARGET_FOV, 50);
}

void PerspectiveCameraControl::ShowEndGameP1() {
    Focus(playerP1.Get(), END_GAME_FOV, 80);
}
void PerspectiveCameraControl::ShowEndGameP2() {
    Focus(npcP2.Get(), END_GAME_FOV, 80);
}

float PerspectiveCameraControl::EaseFov() {
    // Clamped to 1 so that a slow frame lands on the target angle instead of passing it. At rate
    // 12 and 60 frames per second, 40 degrees heading for 50 becomes 42.
    float t = engine::Mathf::Clamp01(engine::Time::deltaTime * lerpFOVSpd);
    float fov = mainCamera->fieldOfView;
    fov += (targetFOV - fov) * t;
    mainCamera->fieldOfView = fov;
    return fov;
}

void PerspectiveCameraControl::LateUpdate() {
    if (!isInitDone || !mainCamera || !mapInfo) return;
    if (showAllTarget)
        FrameBoth();
    else
        FocusOne();
}

void PerspectiveCameraControl::FrameBoth() {
    if (!playerP1.Get() || !npcP2.Get()) return;
    camAspect = mainCamera->aspect();
    // The field of view whose height at the fighters' plane holds both bodies in the safe band.
    const float depth = std::max(mapInfo->cameraDepth, 1.0f);
    // The inverse of VisibleHeight: a needed height of 200 at depth 100 gives 2 * atan(1), or 90
    // degrees. The minimum depth of 1 avoids dividing by zero.
    const float needFov = 2 * std::atan(NeededViewHeight(camAspect) / (2 * depth)) * engine::RAD2DEG;
    // Past zoomOutFov the view stops widening, even if the bodies need more room.
    targetFOV = std::clamp(needFov, mapInfo->zoomInFov, std::max(mapInfo->zoomInFov, mapInfo->zoomOutFov));
    const float fov = EaseFov();
    // Measured from the eased angle, so the limits fit the view shown this frame while the zoom is
    // still moving.
    const float H = VisibleHeight(fov);
    engine::Vector2 c = BodiesCentre(H);
    ClampToLimits(c.x, c.y, H / 2, H * camAspect / 2);
    targetPosition = {c.x, c.y, mapInfo->cameraStartPoint.z};
    MoveRigTowards(targetPosition, lerpDistanceSpd);
}

void PerspectiveCameraControl::FocusOne() {
    engine::Transform* target = cacheTarget.Get();
    // Without a target, zoom and position both stay as they are.
    if (!target) return;
    targetFOV = oneFOV;
    const float fov = EaseFov();
    const float H = VisibleHeight(fov), W = (H * camAspect - 20) / 2;
    const engine::Vector2 f = FocusCentre(*target);
    engine::Vector3 c{f.x, f.y, 0};
    ClampToLimits(c.x, c.y, H / 2, W);
    targetPosition = {c.x, c.y, mapInfo->cameraStartPoint.z};
    MoveRigTowards(targetPosition, lerpDistanceSpd);
}

// The focus angles are constants and cannot be set from templates, unlike the focus sizes of the
// orthographic camera.
void PerspectiveCameraControl::DeclareFields(engine::FieldBuilder<PerspectiveCameraControl>& fields) {
    fields.Field("lerpFOVSpd", &PerspectiveCameraControl::lerpFOVSpd)
        .Field("lerpDistanceSpd", &PerspectiveCameraControl::lerpDistanceSpd)
        .Field("SIZE_PADDING", &PerspectiveCameraControl::SIZE_PADDING)
        .Field("TOP_PADDING", &PerspectiveCameraControl::TOP_PADDING)
        .Field("BOTTOM_PADDING", &PerspectiveCameraControl::BOTTOM_PADDING);
}

} // namespace vaeloria
