#pragma once
// The battle camera's controller, on the camera rig. The rig's first child is the backdrop shown while the
// camera focuses on a skill; another child carries the engine Camera (tagged "MainCamera") and the
// CameraShake. The battle manager adds the twin the stage asks for (MapInfo::cameraType) and calls
// SetCameraTarget once both fighters exist; until then the controller does nothing.
// Framing moves the rig; shaking moves the camera inside it, so the two never fight.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/battle/CameraShake.h"
#include "game/fighter/MapInfo.h"

namespace vaeloria {

class CameraControl : public engine::Component {
public:
    // Raised with false when a cinematic hides the touch controls and true when they come back; the battle
    // scene's control panel listens (its ShowControl).
    static inline engine::Event<bool> OnShowControl;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<CameraShake> shake;
    engine::Transform* _trans = nullptr;
    engine::Ref<engine::Transform> playerP1, npcP2;
    engine::Ref<engine::Transform> cacheTarget; // the single target while focusing one object
    engine::Ref<MapInfo> mapInfo;
    bool isInitDone = false;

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
    // HUD top bar (no tween) and touch controls together.
    static void ShowHud(bool show);
    // Set-up steps both twins share: finds the camera, shake and stage; false (with one log line) when the
    // rig or the scene is missing a piece, and the controller then stays idle.
    bool FindRigParts();
    engine::GameObject* SkillActiveFxObject() const;
    // Keeps a view of half height h and half width w inside the stage's camera limits; top and right win
    // when the view is larger than the limits.
    void ClampToLimits(float& cx, float& cy, float h, float w) const;
    // Moves the rig straight towards `target` by at most `maxStep` world units (a per-frame step).
    void MoveRigTowards(engine::Vector3 target, float maxStep);
};

} // namespace vaeloria
