/*
 * Keeps scene builders by build index and swaps the active scene on request. LoadScene and
 * LoadSceneAsync only record what is wanted; ProcessLoads later carries it out through Activate,
 * so the current scene stays in place until then. Both check the index before recording it, which
 * is why ProcessLoads can dereference Find without a test.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : _engine(engine), _active(std::make_unique<Scene>(0, "Untitled")),
      _persistent(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {
    _active->isLoaded = true;
    _persistent->isLoaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    // Registering an index again replaces its earlier definition, so Find has at most one match.
    _defs.erase(
        std::remove_if(_defs.begin(), _defs.end(), [&](auto& d) { return d.buildIndex == buildIndex; }),
        _defs.end());
    _defs.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(int buildIndex) const {
    return Find(buildIndex) != nullptr;
}

const SceneManager::Definition* SceneManager::Find(int buildIndex) const {
    for (auto& d : _defs)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Find(buildIndex)) {
        Log::Error("[SceneManager] no scene with build index " + std::to_string(buildIndex));
        return;
    }
    _pendingLoad = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Find(buildIndex)) {
        Log::Error("[SceneManager] no scene with build index " + std::to_string(buildIndex));
        return op; // never completes, as a load of a missing scene would not
    }
    _async = op;
    _asyncIndex = buildIndex;
    _asyncFrames = 0;
    return op;
}

void SceneManager::ProcessLoads() {
    if (_pendingLoad >= 0) {
        // Cleared before Activate, so a LoadScene call made by a builder or a sceneLoaded handler
        // stays pending for the next ProcessLoads.
        int index = std::exchange(_pendingLoad, -1);
        if (_async) _async.reset(); // a synchronous load supersedes an asynchronous one
        Activate(*Find(index));
        return;
    }
    if (!_async) return;
    ++_asyncFrames;
    // With ASYNC_LOAD_FRAMES at 3, progress reads 0.3, 0.6, then 0.9, where the min holds it while
    // activation is not allowed.
    _async->progress = std::min(0.9f, 0.9f * float(_asyncFrames) / float(ASYNC_LOAD_FRAMES));
    if (_asyncFrames < ASYNC_LOAD_FRAMES || !_async->allowSceneActivation) return;
    // Moving the operation out empties _async first, so a LoadSceneAsync call made during Activate
    // is kept as a new load.
    auto op = std::move(_async);
    Activate(*Find(_asyncIndex));
    op->progress = 1.0f;
    op->isDone = true;
    op->completed.Invoke(*op);
}

void SceneManager::Activate(const Definition& def) {
    _engine.DestroySceneObjects(*_active);
    _active->isLoaded = false;
    _active = std::make_unique<Scene>(def.buildIndex, def.name);
    {
        LifecycleBatch batch; // the whole scene is built before anything in it wakes
        if (def.builder) def.builder(*_active);
    }
    _active->isLoaded = true;
    Log::Debug("[SceneManager] loaded " + def.name);
    sceneLoaded.Invoke(*_active);
}

} // namespace engine
