#pragma once
// A loaded scene. The engine always has one active scene and the persistent scene of objects that survive
// loads (DontDestroyOnLoad).
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex(buildIndex), name(std::move(name)) {}
    const int buildIndex; // -1 for the persistent scene
    const std::string name;
    bool isLoaded = false;

    std::vector<GameObject*> GetRootGameObjects() const;
};

} // namespace engine
