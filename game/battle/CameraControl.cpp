/*
 * Supplies the framing arithmetic and rig lookups that concrete battle camera controllers build
 * on. FindRigParts comes first, because ClampToLimits reads mapInfo without a check. BodiesExtent
 * merges both fighters' boxes into one rectangle; NeededViewHeight turns that into a zoom and
 * BodiesCentre into a view centre. ClampToLimits can then hold the result inside the stage, and
 * MoveRigTowards approaches it in steps.
 */
#include "game/battle/CameraControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/battle/BattleLinks.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"

namespace vaeloria {

// Both pointers are ignored here, so an override has to fill playerP1 and npcP2 itself; until then
// BodiesExtent reports false.
void CameraControl::SetCameraTarget(engine::Transform*, engine::Transform*) {
    isInitDone = true;
}

void CameraControl::ShowHud(bool show, bool withControls) {
    // Until the opening banners start, the intro owns the screen: framing the fighters (or an intro
    // cinematic ending) must not flash the HUD and the controls on under it. The fight's start shows them.
    InGameManager* m = InGameManager::Live();
    if (show && m && !m->fightStarted()) return;
    InGameGUI* gui = InGameGUI::I();
    // The knock-out's sequence has put both away for good (a cut-in ending after it must not bring them
    // back), and under the pause page the resume brings them back.
    if (gui->endSequenceRunning() || (show && gui->paused)) return;
    gui->showTopbar(show, false);
    if (withControls) BattleLinks::ShowControl(show);
}

bool CameraControl::FindRigParts() {
    if (!_trans) _trans = &transform();
    mainCamera = gameObject().GetComponentInChildren<engine::Camera>(true);
    // A missing shake does not fail the set-up: a true result promises a camera and a stage, not a
    // CameraShake.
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
    // Child order matters: the backdrop is recognised only by being the rig's first child.
    engine::GameObject& first = _trans->GetChild(0)->gameObject();
    // A rig without a backdrop has the camera first; never hide the camera.
    if (first.GetComponent<engine::Camera>()) return nullptr;
    return &first;
}

// The order of the tests decides who wins in a view larger than the limits. With limits 0 to 100,
// h = 60 and cy = 50, the bottom test gives 60, then the top test gives 40.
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
    // Landing exactly on the target within the last step prevents overshoot, and the zero test
    // keeps the division below from dividing by 0.
    if (dist <= maxStep || dist <= 0) {
        _trans->SetPosition(target);
        return;
    }
    _trans->SetPosition(pos + diff * (maxStep / dist));
}

namespace {
engine::BoxCollider2D* FindBody(engine::Transform* root) {
    if (!root) return nullptr;
    for (auto* box : root->gameObject().GetComponentsInChildren<engine::BoxCollider2D>(true))
        if (box->gameObject().name == "BODY") return box;
    return nullptr;
}

void Extend(const engine::Transform& root, const engine::BoxCollider2D* box, float& x0, float& x1, float& y0,
            float& y1) {
    // Corners are compared one by one, so a rotated or mirrored box still gives a correct upright
    // extent. An inactive box is treated like a missing one.
    if (box && box->gameObject().activeInHierarchy()) {
        engine::Vector2 c[4];
        box->GetWorldCorners(c);
        for (engine::Vector2 p : c)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        return;
    }
    const engine::Vector3 p = root.position();
    x0 = std::min(x0, p.x - CameraControl::DEFAULT_BODY_HALF_WIDTH);
    x1 = std::max(x1, p.x + CameraControl::DEFAULT_BODY_HALF_WIDTH);
    y0 = std::min(y0, p.y - CameraControl::FOOT_DEPTH);
    y1 = std::max(y1, p.y + CameraControl::DEFAULT_BODY_HEIGHT);
}
} // namespace

bool CameraControl::BodiesExtent(float& x0, float& x1, float& y0, float& y1) const {
    engine::Transform* a = playerP1.Get();
    engine::Transform* b = npcP2.Get();
    if (!a || !b) return false;
    // Looked up once per fighter: the rig's boxes live as long as the fighter.
    if (!_bodyP1) _bodyP1 = engine::Ref<engine::BoxCollider2D>(FindBody(a));
    if (!_bodyP2) _bodyP2 = engine::Ref<engine::BoxCollider2D>(FindBody(b));
    // The range starts inside out, so the first fighter's extent replaces these values.
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    Extend(*a, _bodyP1.Get(), x0, x1, y0, y1);
    Extend(*b, _bodyP2.Get(), x0, x1, y0, y1);
    return true;
}

engine::Vector2 CameraControl::FocusCentre(engine::Transform& target) const {
    const engine::Vector3 p = target.position();
    float x0, x1, y0, y1;
    // Called for its side effect: it fills _bodyP1 and _bodyP2, which are read next. The extents
    // themselves go unused.
    if (!BodiesExtent(x0, x1, y0, y1)) return {p.x, p.y};
    const engine::BoxCollider2D* box = &target == playerP1.Get() ? _bodyP1.Get()
                                       : &target == npcP2.Get()  ? _bodyP2.Get()
                                                                 : nullptr;
    if (!box) return {p.x, p.y};
    engine::Vector2 c[4];
    box->GetWorldCorners(c);
    return {(c[0].x + c[1].x + c[2].x + c[3].x) / 4, (c[0].y + c[1].y + c[2].y + c[3].y) / 4};
}

float CameraControl::NeededViewHeight(float aspect) const {
    float x0, x1, y0, y1;
    if (!BodiesExtent(x0, x1, y0, y1)) return 0;
    // Example at 16:9 with bodies 500 wide and 290 tall: tall = 306 / 0.42 = 729, wide = 516 /
    // (1.78 * 0.94) = 309, so height decides and the result is 729.
    const float tall = (y1 - y0 + 2 * BODY_PAD) / (SAFE_TOP - SAFE_BOTTOM);
    const float wide = (x1 - x0 + 2 * BODY_PAD) / (std::max(aspect, 0.1f) * (1 - 2 * SAFE_SIDE));
    return std::max(tall, wide);
}

engine::Vector2 CameraControl::BodiesCentre(float viewHeight) const {
    float x0, x1, y0, y1;
    if (!BodiesExtent(x0, x1, y0, y1)) return {_trans->position().x, _trans->position().y};
    // With y0 = -20 and a view 800 tall, the band is 336. A pair 290 tall fits, so cy = -28 + 0.07
    // * 800 = 28; the view's bottom is -372, and 43% up from there is -28, the padded feet.
    const float band = (SAFE_TOP - SAFE_BOTTOM) * viewHeight;
    float cy;
    if (y1 - y0 + 2 * BODY_PAD <= band)
        cy = y0 - BODY_PAD + (0.5f - SAFE_BOTTOM) * viewHeight;
    else
        cy = (y0 + y1) / 2 + (0.5f - (SAFE_BOTTOM + SAFE_TOP) / 2) * viewHeight;
    return {(x0 + x1) / 2, cy};
}

} // namespace vaeloria
