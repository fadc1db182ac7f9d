#include "game/battle/OrthographicCameraControl.h"

#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vaeloria {

void OrthographicCameraControl::SetCameraTarget(engine::Transform* p1, engine::Transform* p2) {
    ShowHud(true);
    if (!FindRigParts()) return;
    skillActiveFx = SkillActiveFxObject();
    if (skillActiveFx) skillActiveFx->transform().localScale = {1, 1, 1};
    _trans->SetPosition(mapInfo->cameraStartPoint);
    targetPosition = mapInfo->cameraStartPoint;
    targetOrthographicSize = mapInfo->zoomInOrthographicSize;
    mainCamera->orthographic = true;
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
    lerpSizeSpd = 7;
    lerpDistanceSpd = 10;
    cacheTarget.Reset();
}

void OrthographicCameraControl::Focus(engine::Transform* target, float size) {
    ShowHud(false);
    lerpSizeSpd = 50;
    lerpDistanceSpd = 80;
    oneOrthographicSize = size;
    cacheTarget = target;
    showAllTarget = false;
}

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
    engine::Transform* p = playerP1.Get();
    engine::Transform* n = npcP2.Get();
    if (!p || !n) return; // a fighter gone mid-battle: hold the frame
    const engine::Vector3 pp = p->position(), np = n->position();
    const float x1 = pp.x, y1 = pp.y, x2 = np.x, y2 = np.y;
    bool fitsZoomedIn = std::fabs(y1 - y2) + TOP_PADDING + BOTTOM_PADDING <= minCamHeight &&
                        std::fabs(x1 - x2) + 2 * SIZE_PADDING <= minCamWidth;
    targetOrthographicSize =
        fitsZoomedIn ? mapInfo->zoomInOrthographicSize : mapInfo->zoomOutOrthographicSize;
    const float size = EaseSize();
    const float H = 2 * size, W = H * screenRaito / 2, h = H / 2;
    float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    if (std::fabs(x1 - cx) > W - SIZE_PADDING)
        cx = x1 <= x2 ? x1 + W - (SIZE_PADDING - 1) : x1 - W + (SIZE_PADDING - 1);
    if (y1 <= y2 && std::fabs(y1 - cy) > h - BOTTOM_PADDING) cy = y1 + h - (BOTTOM_PADDING - 1);
    if (y1 > y2 && std::fabs(y1 - cy) > h - TOP_PADDING) cy = y1 - h + (TOP_PADDING - 1);
    ClampToLimits(cx, cy, h, W);
    targetPosition = {cx, cy, mapInfo->cameraStartPoint.z};
    MoveRigTowards(targetPosition, lerpDistanceSpd);
}

void OrthographicCameraControl::FocusOne() {
    engine::Transform* target = cacheTarget.Get();
    if (!target) return;
    targetOrthographicSize = oneOrthographicSize;
    const float size = EaseSize();
    const float H = 2 * size, W = H * screenRaito / 2;
    engine::Vector3 c = target->position();
    ClampToLimits(c.x, c.y, H / 2, W);
    targetPosition = {c.x, c.y, mapInfo->cameraStartPoint.z};
    MoveRigTowards(targetPosition, lerpDistanceSpd);
}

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
