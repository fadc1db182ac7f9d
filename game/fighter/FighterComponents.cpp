#include "game/fighter/FighterComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ai/BOTControl.h"
#include "game/audio/AudioHandle.h"
#include "game/battle/EffectComponents.h"
#include "game/fighter/CheckAtkCollider.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/HitboxArea.h"
#include "game/fighter/MapInfo.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

namespace {
template <class T> void RegisterFighter(const char* name) {
    engine::ComponentRegistry::Register<T>(name)
        .Field("opMask", static_cast<uint32_t T::*>(&BaseCharacter::opMask))
        .Field("bodyTrans", static_cast<engine::Ref<engine::Transform> T::*>(&BaseCharacter::bodyTrans))
        .Field("shadowTrans", static_cast<engine::Ref<engine::Transform> T::*>(&BaseCharacter::shadowTrans));
}
} // namespace

void RegisterFighterComponents() {
    RegisterFighter<PlayerControl>("PlayerControl");
    RegisterFighter<NpcControl>("NpcControl");
    engine::ComponentRegistry::Register<FighterMoveController2D>("FighterMoveController2D")
        .Field("EnemyMask", &FighterMoveController2D::EnemyMask)
        .Field("colliderSize", &FighterMoveController2D::colliderSize);
    engine::ComponentRegistry::Register<CheckAtkCollider>("CheckAtkCollider")
        .Field("opMask", &CheckAtkCollider::opMask);
    engine::ComponentRegistry::Register<HitboxArea>("HitboxArea");
    engine::ComponentRegistry::Register<BOTControl>("BOTControl");
    engine::ComponentRegistry::Register<AudioHandle>("AudioHandle");
    RegisterEffectComponents(); // the fighter templates carry the effect spawner, after-images and outline
    engine::ComponentRegistry::Register<MapInfo>("MapInfo")
        .Field("p1SpawmPoint", &MapInfo::p1SpawmPoint)
        .Field("p2SpawmPoint", &MapInfo::p2SpawmPoint)
        .Field("limitMoveleft", &MapInfo::limitMoveleft)
        .Field("limitMoveRight", &MapInfo::limitMoveRight)
        .Field("limitMoveTop", &MapInfo::limitMoveTop)
        .Field("limitMoveBottom", &MapInfo::limitMoveBottom)
        .Field("cameraType", &MapInfo::cameraType,
               {{"PERSPECTIVE", CAMARE_TYPE::PERSPECTIVE}, {"ORTHOGRAPHIC", CAMARE_TYPE::ORTHOGRAPHIC}})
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
