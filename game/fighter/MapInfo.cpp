/*
 * Finds the loaded stage's numbers and tells the template loader which of them it may fill in. The
 * stage is looked up by tag at each call and nothing is cached, so a caller gets the object that
 * is in the scene at that moment.
 */
#include "game/fighter/MapInfo.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"

namespace vaeloria {

// A tagged object without a MapInfo is passed over, and the first one that has it wins.
MapInfo* MapInfo::Find() {
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(TAG))
        if (auto* info = go->GetComponent<MapInfo>()) return info;
    return nullptr;
}

// The strings are the keys that templates use, so their spelling, odd as it is, must stay in step
// with the stage data.
void MapInfo::DeclareFields(engine::FieldBuilder<MapInfo>& fields) {
    fields.Field("p1SpawmPoint", &MapInfo::p1SpawmPoint)
        .Field("p2SpawmPoint", &MapInfo::p2SpawmPoint)
        .Field("limitMoveleft", &MapInfo::limitMoveleft)
        .Field("limitMoveRight", &MapInfo::limitMoveRight)
        .Field("limitMoveTop", &MapInfo::limitMoveTop)
        .Field("limitMoveBottom", &MapInfo::limitMoveBottom)
        .Field("cameraType", &MapInfo::cameraType)
        .Field("cameraStartPoint", &MapInfo::cameraStartPoint)
        .Field("zoomOutFov", &MapInfo::zoomOutFov)
        .Field("zoomInFov", &MapInfo::zoomInFov)
        .Field("cameraDepth", &MapInfo::cameraDepth)
        .Field("zoomInOrthographicSize", &MapInfo::zoomInOrthographicSize)
        .Field("zoomOutOrthographicSize", &MapInfo::zoomOutOrthographicSize)
        .Field("cameraLimitTop", &MapInfo::cameraLimitTop)
        .Field("cameraLimitBottom", &MapInfo::cameraLimitBottom)
        .Field("cameraLimitLeft", &MapInfo::cameraLimitLeft)
        .Field("cameraLimitRight", &MapInfo::cameraLimitRight);
}

} // namespace vaeloria
