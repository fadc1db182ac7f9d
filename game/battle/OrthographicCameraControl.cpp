/*
 * Eases the orthographic battle camera towards a wanted size and position. SetCameraTarget has to
 * succeed first, because LateUpdate does nothing until isInitDone is set. After that, ShowAll,
 * ShowTarget and the end-of-game calls just switch showAllTarget, the rates and the target, and
 * LateUpdate acts on them through FrameBoth or FocusOne. Both pick a size, ease it, find a centre,
 * clamp it to the stage limits and move the rig.
 */
#include "game/battle/OrthographicCameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vaeloria {

void OrthographicCameraControl::SetCameraTarget(engine::Transform* p1, engine::Transform* p2) {
    ShowHud(true, false); // the set-up shows the top bar only; the fight's start brings the controls
    // What follows uses mapInfo and mainCamera unchecked. Returning here leaves isInitDone unset,
    // so a first set-up that fails keeps LateUpdate idle.
    if (!FindRigParts()) return;
    skillActiveFx = SkillActiveFxObject();
    if (skillActiveFx) skillActiveFx->transform().localScale = {1, 1, 1};
    _trans->SetPosition(mapInfo->cameraStartPoint);
    targetPosition = mapInfo->cameraStartPoint;
    targetOrthographicSize = mapInfo->zoomInOrthographicSize;
    mainCamera->orthographic = true;
    // Written directly, not eased, so the battle opens already at the zoomed-in size.
    mainCamera->orthographicSize = targetOrthographicSize;
    mainCamera->placed = true;
    showAllTarget = true;
    playerP1 = p1;
    npcP2 = p2;
    UpdateOffset();
    isInitDone = true;
}

void OrthographicCameraControl::UpdateOffset() {
    if (!mainCamera || !mapInfo) return;
    screenRaito = mainCamera->aspect();
    // The orthographic size is half the view height: a size of 90 at 16:9 gives a view 180 high
    // and 320 wide.
    minCamHeight = 2 * mapInfo->zoomInOrthographicSize;
    minCamWidth = minCamHeight * screenRaito;
}

void OrthographicCameraControl::ShakeNormal() {
    if (shake) shake->Shake();
}
void OrthographicCameraControl::ShakeShort() {
    if (shake) shake->ShakeShort();
}

void OrthographicCameraControl::ShowAll() {
    ShowHud(true);
    if (skillActiveFx) skillActiveFx->SetActive(false);
    showAllTarget = true;
    lerpSizeSpd = 12;
    lerpDistanceSpd = 30; // a dash must not carry a body out of the safe band
    cacheTarget.Reset();
}

// Zoom and movement run faster here than in ShowAll, which sets its own rates again when the focus
// ends.
void OrthographicCameraControl::Focus(engine::Transform* target, float size) {
    ShowHud(false);
    lerpSizeSpd = 50;
    lerpDistanceSpd = 80;
    oneOrthographicSize = size;
    cacheTarget = target;
    showAllTarget = false;
}

// The rotation turns the skill effect, not the camera.
void OrthographicCameraControl::ShowTarget(engine::Transform* newTarget, float rotation) {
    if (skillActiveFx) {
        skillActiveFx->transform().localRotation = rotation;
        skillActiveFx->SetActive(true);
    }
    Focus(newTarget, showTargetOrthographicSize);
}

void OrthographicCameraControl::ShowEndGameP1() {
    Focus(playerP1.Get(), endGameOrthographicSize);
}
void OrthographicCameraControl::ShowEndGameP2() {
    Focus(npcP2.Get(), endGameOrthographicSize);
}

float OrthographicCameraControl::EaseSize() {
    // At 60 frames per second a rate of 12 closes 0.2 of the gap, so 100 heading for 60 becomes
    // 92. The clamp keeps a long frame from overshooting.
    float t = engine::Mathf::Clamp01(engine::Time::deltaTime * lerpSizeSpd);
    float size = mainCamera->orthographicSize;
    size += (targetOrthographicSize - size) * t;
    mainCamera->orthographicSize = size;
    return size;
}

void OrthographicCameraControl::LateUpdate() {
    if (!isInitDone || !mainCamera || !mapInfo) return;
    if (showAllTarget)
        FrameBoth();
    else
        FocusOne();
}

void OrthographicCameraControl::FrameBoth() {
    if (!playerP1.Get() || !npcP2.Get()) return; // a fighter gone mid-battle: hold the frame
    screenRaito = mainCamera->aspect();
    // As close as the stage allows, as far out as both bodies need to stay in the safe band.
    const float need = NeededViewHeight(screenRaito) / 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    targetOrthographicSize =
        std::clamp(need, mapInfo->zoomInOrthographicSize,
                   std::max(mapInfo->zoomInOrthographicSize, mapInfo->zoomOutOrthographicSize));
    // Centre and limits use the eased size, not the target, so they match what is on screen during
    // a zoom.
    const float size = EaseSize();
    engine::Vector2 c = BodiesCentre(2 * size);
    ClampToLimits(c.x, c.y, size, size * screenRaito);
    targetPosition = {c.x, c.y, mapInfo->cameraStartPoint.z};
    MoveRigTowards(targetPosition, lerpDistanceSpd);
}

void OrthographicCameraControl::FocusOne() {
    engine::Transform* target = cacheTarget.Get();
    if (!target) return;
    // Not held to the stage's zoom range, so a focus may go closer than FrameBoth does.
    targetOrthographicSize = oneOrthographicSize;
    const float size = EaseSize();
    const float H = 2 * size, W = H * screenRaito / 2;
    const engine::Vector2 f = FocusCentre(*target);
    engine::Vector3 c{f.x, f.y, 0};
    ClampToLimits(c.x, c.y, H / 2, W);
    targetPosition = {c.x, c.y, mapInfo->cameraStartPoint.z};
    MoveRigTowards(targetPosition, lerpDistanceSpd);
}

// Values given here for the two rates last until the first ShowAll or Focus overwrites them.
void OrthographicCameraControl::DeclareFields(engine::FieldBuilder<OrthographicCameraControl>& fields) {
    fields.Field("lerpSizeSpd", &OrthographicCameraControl::lerpSizeSpd)
        .Field("lerpDistanceSpd", &OrthographicCameraControl::lerpDistanceSpd)
        .Field("SIZE_PADDING", &OrthographicCameraControl::SIZE_PADDING)
        .Field("TOP_PADDING", &OrthographicCameraControl::TOP_PADDING)
        .Field("BOTTOM_PADDING", &OrthographicCameraControl::BOTTOM_PADDING)
        .Field("showTargetOrthographicSize", &OrthographicCameraControl::showTargetOrthographicSize)
        .Field("endGameOrthographicSize", &OrthographicCameraControl::endGameOrthographicSize);
}

} // namespace vaeloria
