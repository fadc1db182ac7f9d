#pragma once
// Scenes addressed by build index. A scene is a named builder that creates its objects; the game registers
// them at start. Loading replaces the active scene (its objects are destroyed; persistent ones stay) at the
// end of the frame, builds the new one, then raises sceneLoaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine;

// Progress of an asynchronous load. progress climbs to 0.9 while loading, waits there until
// allowSceneActivation is true, then the scene is activated: progress 1 and isDone.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Frames an asynchronous load spends "loading" before it may activate.
    static constexpr int ASYNC_LOAD_FRAMES = 3;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void RegisterScene(int buildIndex, std::string name, Builder builder);
    bool HasScene(int buildIndex) const;
    int sceneCountInBuildSettings() const { return int(_defs.size()); }

    // Replaces the active scene at the end of this frame. An unknown index logs an error and does nothing.
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene& GetActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }

    // Raised after a scene has been built and activated; argument is the new scene.
    Event<Scene&> sceneLoaded;

    // End-of-frame work: advances asynchronous loads and performs pending loads. Called by the engine.
    void ProcessLoads();

private:
    struct Definition {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    const Definition* Find(int buildIndex) const;
    void Activate(const Definition& def);

    Engine& _engine;
    std::vector<Definition> _defs;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    int _pendingLoad = -1;
    std::shared_ptr<AsyncOperation> _async;
    int _asyncIndex = -1;
    int _asyncFrames = 0;
};

} // namespace engine
