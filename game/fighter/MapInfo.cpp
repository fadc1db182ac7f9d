#include "game/fighter/MapInfo.h"

namespace vaeloria {

MapInfo* MapInfo::Find() {
    engine::GameObject* map = engine::GameObject::FindWithTag(TAG);
    return map ? map->GetComponent<MapInfo>() : nullptr;
}

} // namespace vaeloria
