#pragma once
// Battle camera for perspective stages: zoom is the camera's vertical field of view (degrees), and the view
// is measured on the fighters' plane, cameraDepth world units in front of the camera. Otherwise the twin
// of OrthographicCameraControl, with its own margins and rates.
#include "game/battle/CameraControl.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class PerspectiveCameraControl : public CameraControl {
public:
    // The fields templates may set (PerspectiveCameraControl.cpp).
    static void DeclareFields(engine::FieldBuilder<PerspectiveCameraControl>& fields);
    float targetFOV = 0;
    float oneFOV = 0; // field of view while focusing one target
    engine::Vector3 targetPosition;
    float lerpFOVSpd = 12;      // zoom easing rate, per second
    float lerpDistanceSpd = 50; // world units per frame
    float minCamHeight = 0, minCamWidth = 0;
    bool showAllTarget = true;
    float camAspect = 16.0f / 9.0f;
    float SIZE_PADDING = 50, TOP_PADDING = 50, BOTTOM_PADDING = 50;
    engine::Ref<engine::GameObject> skillActiveFx;

    static constexpr float SHOW_TARGET_FOV = 50, END_GAME_FOV = 60;

    // Visible height on the fighters' plane for a field of view, world units.
    float VisibleHeight(float fov) const;

    void SetCameraTarget(engine::Transform* p1, engine::Transform* p2) override;
    void UpdateOffset() override;
    void ShakeNormal() override;
    void ShakeShort() override;
    void ShowAll() override;
    void ShowTarget(engine::Transform* newTarget, float rotation) override;
    void ShowEndGameP1() override;
    void ShowEndGameP2() override;

    void LateUpdate() override;

private:
    void FrameBoth();
    void FocusOne();
    float EaseFov();
    void Focus(engine::Transform* target, float fov, float moveSpeed);
};

} // namespace vaeloria
