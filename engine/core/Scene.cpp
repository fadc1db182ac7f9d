/*
 * Collects the parentless objects of one scene by filtering AllGameObjects(), leaving out those
 * already asked to be destroyed.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* g : AllGameObjects())
        if (g->scene() == this && !g->transform().parent() && !g->IsDestroyRequested()) roots.push_back(g);
    return roots;
}

} // namespace engine
