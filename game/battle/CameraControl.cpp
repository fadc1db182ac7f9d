#include "game/battle/CameraControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"

namespace vaeloria {

void CameraControl::SetCameraTarget(engine::Transform*, engine::Transform*) {
    isInitDone = true;
}

void CameraControl::ShowHud(bool show) {
    // Until the opening banners start, the intro owns the screen: framing the fighters (or an intro
    // cinematic ending) must not flash the HUD and the controls on under it. The fight's start shows them.
    InGameManager* m = InGameManager::Live();
    if (show && m && !m->fightStarted()) return;
    InGameGUI::I()->showTopbar(show, false);
    OnShowControl.Invoke(show);
}

bool CameraControl::FindRigParts() {
    if (!_trans) _trans = &transform();
    mainCamera = gameObject().GetComponentInChildren<engine::Camera>(true);
    shake = gameObject().GetComponentInChildren<CameraShake>(true);
    mapInfo = MapInfo::Find();
    if (!mainCamera) {
        engine::Log::Error("[CameraControl] the camera rig '" + gameObject().name + "' has no Camera");
        return false;
    }
    if (!mapInfo) {
        engine::Log::Error("[CameraControl] no stage tagged \"MAP\" with a MapInfo in the scene");
        return false;
    }
    return true;
}

engine::GameObject* CameraControl::SkillActiveFxObject() const {
    if (!_trans || _trans->childCount() == 0) return nullptr;
    engine::GameObject& first = _trans->GetChild(0)->gameObject();
    // A rig without a backdrop has the camera first; never hide the camera.
    if (first.GetComponent<engine::Camera>()) return nullptr;
    return &first;
}

void CameraControl::ClampToLimits(float& cx, float& cy, float h, float w) const {
    const MapInfo& m = *mapInfo;
    if (cy - h < m.cameraLimitBottom) cy = m.cameraLimitBottom + h;
    if (cy + h > m.cameraLimitTop) cy = m.cameraLimitTop - h;
    if (cx - w < m.cameraLimitLeft) cx = m.cameraLimitLeft + w;
    if (cx + w > m.cameraLimitRight) cx = m.cameraLimitRight - w;
}

void CameraControl::MoveRigTowards(engine::Vector3 target, float maxStep) {
    engine::Vector3 pos = _trans->position();
    engine::Vector3 diff = target - pos;
    float dist = diff.Magnitude();
    if (dist <= maxStep || dist <= 0) {
        _trans->SetPosition(target);
        return;
    }
    _trans->SetPosition(pos + diff * (maxStep / dist));
}

} // namespace vaeloria
