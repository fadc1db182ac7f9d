/*
 * Fills engine-wide tables so that stage data can refer to code by name. One function maps enum
 * names to values and ties component names to classes, with a string and a member pointer for each
 * settable field; the other adds the sorting layers. Neither creates a stage object or keeps state
 * of its own, so the effect lies wholly in the engine's registries. Data that uses these names
 * depends on the strings as spelled here, while the member pointers follow the C++ names.
 */
#include "game/boot/BattleStageRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldCodec.h"
#include "engine/render/SortingLayers.h"
#include "game/battle/CameraParallax.h"
#include "game/battle/CameraShake.h"
#include "game/battle/OrthographicCameraControl.h"
#include "game/battle/Parallax.h"
#include "game/battle/ParallaxChar.h"
#include "game/battle/ParallaxSpr.h"
#include "game/battle/PerspectiveCameraControl.h"
#include "game/battle/Rotate.h"
#include "game/battle/StageObjectMove.h"
#include "game/fighter/MapInfo.h"

namespace vaeloria {

void RegisterBattleStageComponents() {
    using engine::ComponentRegistry;
    // Each name is paired with its value explicitly, so reordering the enum does not change what a
    // name means.
    engine::EnumNames<CAMARE_TYPE>::Set(
        {{"PERSPECTIVE", CAMARE_TYPE::PERSPECTIVE}, {"ORTHOGRAPHIC", CAMARE_TYPE::ORTHOGRAPHIC}});
    // All nine names are accepted for any Direction field, but a component may act on fewer:
    // StageObjectMove moves only for LEFT and RIGHT and stands still for the rest.
    engine::EnumNames<Direction>::Set({{"NONE", Direction::NONE},
                                       {"LEFT", Direction::LEFT},
                                       {"RIGHT", Direction::RIGHT},
                                       {"UP", Direction::UP},
                                       {"DOWN", Direction::DOWN},
                                       {"LEFT_UP", Direction::LEFT_UP},
                                       {"LEFT_DOWN", Direction::LEFT_DOWN},
                                       {"RIGHT_UP", Direction::RIGHT_UP},
                                       {"RIGHT_DOWN", Direction::RIGHT_DOWN}});

    // The strings repeat the members' spelling exactly, "p1SpawmPoint" included. If a member is
    // renamed, its string has to stay as it is for data that already uses it. Fields for both the
    // field of view and the orthographic size are offered, whichever cameraType a map picks.
    ComponentRegistry::Register<MapInfo>("MapInfo")
        .Field("p1SpawmPoint", &MapInfo::p1SpawmPoint)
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

    ComponentRegistry::Register<CameraShake>("CameraShake")
        .Field("maxShakeAmount", &CameraShake::maxShakeAmount);
    ComponentRegistry::Register<OrthographicCameraControl>("OrthographicCameraControl")
        .Field("lerpSizeSpd", &OrthographicCameraControl::lerpSizeSpd)
        .Field("lerpDistanceSpd", &OrthographicCameraControl::lerpDistanceSpd)
        .Field("SIZE_PADDING", &OrthographicCameraControl::SIZE_PADDING)
        .Field("TOP_PADDING", &OrthographicCameraControl::TOP_PADDING)
        .Field("BOTTOM_PADDING", &OrthographicCameraControl::BOTTOM_PADDING)
        .Field("showTargetOrthographicSize", &OrthographicCameraControl::showTargetOrthographicSize)
        .Field("endGameOrthographicSize", &OrthographicCameraControl::endGameOrthographicSize);
    // Some field names, such as lerpDistanceSpd and SIZE_PADDING, also appear for the orthographic
    // control. They do not clash, since each is registered under its own component and points to
    // that class's member.
    ComponentRegistry::Register<PerspectiveCameraControl>("PerspectiveCameraControl")
        .Field("lerpFOVSpd", &PerspectiveCameraControl::lerpFOVSpd)
        .Field("lerpDistanceSpd", &PerspectiveCameraControl::lerpDistanceSpd)
        .Field("SIZE_PADDING", &PerspectiveCameraControl::SIZE_PADDING)
        .Field("TOP_PADDING", &PerspectiveCameraControl::TOP_PADDING)
        .Field("BOTTOM_PADDING", &PerspectiveCameraControl::BOTTOM_PADDING);

    ComponentRegistry::Register<Parallax>("Parallax")
        .Field("speed", &Parallax::speed)
        .Field("offset", &Parallax::offset);
    ComponentRegistry::Register<ParallaxSpr>("ParallaxSpr")
        .Field("direction", &ParallaxSpr::direction)
        .Field("startIndex", &ParallaxSpr::startIndex)
        .Field("endPoint", &ParallaxSpr::endPoint)
        .Field("speed", &ParallaxSpr::speed)
        .Field("sprWidth", &ParallaxSpr::sprWidth)
        .Field("sprList", &ParallaxSpr::sprList);
    ComponentRegistry::Register<ParallaxChar>("ParallaxChar")
        .Field("speed", &ParallaxChar::speed)
        .Field("statPos", &ParallaxChar::statPos);
    // The same four fields are listed in StageObjectMove::DeclareFields, so a field added or
    // renamed in one list belongs in the other too. _trans is left out because Start sets it from
    // the object itself.
    ComponentRegistry::Register<StageObjectMove>("StageObjectMove")
        .Field("moveDirection", &StageObjectMove::moveDirection)
        .Field("moveSpeed", &StageObjectMove::moveSpeed)
        .Field("startPosition", &StageObjectMove::startPosition)
        .Field("endPosition", &StageObjectMove::endPosition);
    // Mirrors Rotate::DeclareFields. The face scale is not a field, as Start takes it from the
    // transform.
    ComponentRegistry::Register<Rotate>("Rotate").Field("angle", &Rotate::angle);
    ComponentRegistry::Register<CameraParallax>("CameraParallax")
        .Field("factorX", &CameraParallax::factorX)
        .Field("factorY", &CameraParallax::factorY);
}

void RegisterStageSortingLayers() {
    // Layers are added in the order written, from Background to Foreground, with CHARACTER between
    // Stage and Effect. Keep that order when adding one, and keep the capitals of CHARACTER, which
    // are part of the name.
    for (const char* name : {"Background", "Stage", "CHARACTER", "Effect", "Foreground"})
        engine::SortingLayers::Add(name);
}

} // namespace vaeloria
