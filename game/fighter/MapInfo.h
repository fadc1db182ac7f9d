#pragma once
// The stage's bounds and camera settings, on the stage object tagged "MAP". All values are authored with the
// stage, in world units of the stage.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/battle/CAMARE_TYPE.h"

namespace vaeloria {

class MapInfo : public engine::Component {
public:
    static constexpr const char* TAG = "MAP";

    engine::Ref<engine::Transform> p1SpawmPoint; // where the player's fighter is placed
    engine::Ref<engine::Transform> p2SpawmPoint; // where the NPC is placed
    float limitMoveleft = -400;                  // world x of the left wall
    float limitMoveRight = 400;                  // world x of the right wall
    float limitMoveTop = 400;                    // world y of the ceiling
    float limitMoveBottom = 0;                   // world y of the ground
    CAMARE_TYPE cameraType = CAMARE_TYPE::ORTHOGRAPHIC;
    engine::Vector3 cameraStartPoint;
    float zoomOutFov = 60, zoomInFov = 40, cameraDepth = -10;
    float zoomInOrthographicSize = 180, zoomOutOrthographicSize = 260;
    float cameraLimitTop = 400, cameraLimitBottom = 0, cameraLimitLeft = -400, cameraLimitRight = 400;

    std::string TypeName() const override { return "MapInfo"; }

    // The MapInfo of the active object tagged "MAP", or null.
    static MapInfo* Find();
};

} // namespace vaeloria
