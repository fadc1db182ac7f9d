#pragma once
// The stage's own numbers, on the stage root tagged "MAP": where the two fighters start, the rectangle they
// move in (world units; limitMoveBottom is the ground line) and how the battle camera frames the stage.
// Every value is authored with the stage template; the zero defaults describe no stage at all, so a template
// that leaves the limits out is rejected by ValidateStageTemplate.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/fighter/CAMARE_TYPE.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class MapInfo : public engine::Component {
public:
    // The fields templates may set (MapInfo.cpp).
    static void DeclareFields(engine::FieldBuilder<MapInfo>& fields);
    static constexpr const char* TAG = "MAP";

    engine::Ref<engine::Transform> p1SpawmPoint; // where the player's fighter is placed
    engine::Ref<engine::Transform> p2SpawmPoint; // where the NPC is placed
    float limitMoveleft = 0;                     // world x of the left wall
    float limitMoveRight = 0;                    // world x of the right wall
    float limitMoveTop = 0;                      // world y of the ceiling
    float limitMoveBottom = 0;                   // world y of the ground
    CAMARE_TYPE cameraType = CAMARE_TYPE::ORTHOGRAPHIC;
    engine::Vector3 cameraStartPoint;      // where the camera rig starts (its z is kept while framing)
    float zoomOutFov = 60, zoomInFov = 40; // perspective: vertical field of view, degrees
    float cameraDepth = 10;                // perspective: distance from the camera to the fighters' plane
    float zoomInOrthographicSize = 5, zoomOutOrthographicSize = 8; // half view heights, world units
    float cameraLimitTop = 0, cameraLimitBottom = 0, cameraLimitLeft = 0, cameraLimitRight = 0;

    // The stage object of the loaded scene (tagged "MAP"), or null when there is none.
    static MapInfo* Find();
};

} // namespace vaeloria
