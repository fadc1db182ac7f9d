#pragma once
// The battle camera's controller, on the camera rig. The rig's first child is the backdrop shown while the
// camera focuses on a skill; another child carries the engine Camera (tagged "MainCamera") and the
// CameraShake. The battle manager adds the twin the stage asks for (MapInfo::cameraType) and calls
// SetCameraTarget once both fighters exist; until then the controller does nothing.
// Framing moves the rig; shaking moves the camera inside it, so the two never fight.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/battle/CameraShake.h"
#include "game/fighter/MapInfo.h"

namespace engine {
class BoxCollider2D;
}

namespace vaeloria {

class CameraControl : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<CameraShake> shake;
    engine::Transform* _trans = nullptr;
    engine::Ref<engine::Transform> playerP1, npcP2;
    engine::Ref<engine::Transform> cacheTarget; // the single target while focusing one object
    engine::Ref<MapInfo> mapInfo;
    bool isInitDone = false;

    // Where the fighters may stand on screen, in shares of the screen's height: the touch buttons keep the
    // band below SAFE_BOTTOM (all of them sit under it, TouchControls), the fighter panels and the pause
    // button the band above SAFE_TOP (BattleHud). Both canvases match the screen's height, so the shares
    // hold on every screen shape. SAFE_SIDE is kept free at either side, as a share of the width.
    static constexpr float SAFE_BOTTOM = 0.43f, SAFE_TOP = 0.85f, SAFE_SIDE = 0.03f;
    static constexpr float BODY_PAD = 8.0f; // world units kept round the bodies inside the band
    // A body for targets without a hurt box (tools framing bare objects): world units from the root.
    static constexpr float DEFAULT_BODY_HEIGHT = 270.0f, DEFAULT_BODY_HALF_WIDTH = 50.0f, FOOT_DEPTH = 20.0f;

    void Awake() override { _trans = &transform(); }

    // In the base: only marks the controller ready.
    virtual void SetCameraTarget(engine::Transform* p1, engine::Transform* p2);
    // Re-reads the screen's shape (after a resize).
    virtual void UpdateOffset() {}
    virtual void ShakeNormal() {}
    virtual void ShakeShort() {}
    virtual void ShowAll() {}
    // `rotation`: degrees about z for the skill backdrop.
    virtual void ShowTarget(engine::Transform* newTarget, float rotation) {}
    virtual void ShowEndGameP1() {}
    virtual void ShowEndGameP2() {}

protected:
    // Shared by the twins.
    // HUD top bar (no tween) and, unless told not to, the touch controls; never shown again once the
    // knock-out's sequence runs or while the pause page is up.
    static void ShowHud(bool show, bool withControls = true);
    // Set-up steps both twins share: finds the camera, shake and stage; false (with one log line) when the
    // rig or the scene is missing a piece, and the controller then stays idle.
    bool FindRigParts();
    engine::GameObject* SkillActiveFxObject() const;
    // Keeps a view of half height h and half width w inside the stage's camera limits; top and right win
    // when the view is larger than the limits.
    void ClampToLimits(float& cx, float& cy, float h, float w) const;
    // Moves the rig straight towards `target` by at most `maxStep` world units (a per-frame step).
    void MoveRigTowards(engine::Vector3 target, float maxStep);
    // The view height (world units, at the fighters' depth) that holds both bodies inside the safe band and
    // inside the width left free at the sides, on a screen of `aspect` (width / height).
    float NeededViewHeight(float aspect) const;
    // The view centre that puts both bodies in the safe band for a view `viewHeight` tall: feet on the band's
    // floor while both fit, else the pair centred in the band; centred across.
    engine::Vector2 BodiesCentre(float viewHeight) const;

    // Where a close-up on `target` looks: the middle of its hurt box when it is one of the two fighters
    // (their roots sit at the feet, and a close-up on the feet cuts the head off), else the target itself.
    engine::Vector2 FocusCentre(engine::Transform& target) const;

private:
    // World extents of both fighters' hurt boxes as posed (x0 < x1, y0 < y1). False before the targets are
    // set.
    bool BodiesExtent(float& x0, float& x1, float& y0, float& y1) const;
    mutable engine::Ref<engine::BoxCollider2D> _bodyP1, _bodyP2; // found on first use
};

} // namespace vaeloria
