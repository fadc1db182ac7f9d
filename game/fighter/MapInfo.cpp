#include "game/fighter/MapInfo.h"

#include "engine/core/GameObject.h"

namespace vaeloria {

MapInfo* MapInfo::Find() {
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(TAG))
        if (auto* info = go->GetComponent<MapInfo>()) return info;
    return nullptr;
}

} // namespace vaeloria
