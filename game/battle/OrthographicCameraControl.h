#pragma once
// Battle camera for orthographic stages: zoom is the camera's orthographic size (half the view height in
// world units). Frames both fighters with margins, or focuses one target during cinematics; never shows
// anything outside the stage's camera limits. The rig moves at most lerpDistanceSpd world units per frame.
#include "game/battle/CameraControl.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class OrthographicCameraControl : public CameraControl {
public:
    // The fields templates may set (OrthographicCameraControl.cpp).
    static void DeclareFields(engine::FieldBuilder<OrthographicCameraControl>& fields);
    float targetOrthographicSize = 0;
    float oneOrthographicSize = 0; // size while focusing one target
    engine::Vector3 targetPosition;
    float lerpSizeSpd = 12;                  // zoom easing rate, per second
    float lerpDistanceSpd = 30;              // world units per frame
    float minCamHeight = 0, minCamWidth = 0; // view extent at the zoomed-in size
    bool showAllTarget = true;
    float screenRaito = 16.0f / 9.0f;
    float SIZE_PADDING = 50, TOP_PADDING = 50, BOTTOM_PADDING = 50;
    engine::Ref<engine::GameObject> skillActiveFx;

    // Sizes of the cinematic focus (skills, the end of the fight). Rig data: the camera rig sets them to
    // fit the stage's scale; these defaults suit fighters about 100 units tall.
    float showTargetOrthographicSize = 60;
    float endGameOrthographicSize = 70;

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
    float EaseSize();
    void Focus(engine::Transform* target, float size);
};

} // namespace vaeloria
