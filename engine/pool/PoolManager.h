#pragma once
// Named object pools (see Pool.h). The manager builds instances through a template factory that the game
// wires to its template loader, and returns delayed despawns in FramePhase::END_OF_FRAME.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/pool/Pool.h"

namespace engine {

class PoolManager : public EngineService {
public:
    // Builds one instance of a template path; may return null (the pool logs it).
    using TemplateFactory = std::function<GameObject*(const std::string& path)>;

    explicit PoolManager(Engine& engine);
    ~PoolManager() override;

    void SetTemplateFactory(TemplateFactory factory);

    // The pool of that name, made if absent; a pool whose root died with its scene gets a new root.
    Pool& GetOrCreate(const std::string& poolName);
    // Null when there is no such pool or its root died with its scene.
    Pool* Find(const std::string& poolName);
    // Destroys the root with its despawned instances; spawned ones stay as ordinary objects. References to
    // the pool are invalid afterwards.
    void DestroyPool(const std::string& poolName);

    // The pool that owns `instance`, or null.
    Pool* PoolOf(const GameObject* instance);
    // Despawns through the owning pool; returns false (nothing done) if no pool owns it.
    bool Despawn(GameObject* instance, float delaySeconds = 0);

    // Instances held by every pool, spawned or parked: what the pools have grown to (soak checks).
    int CountInstances() const;

    // Internal, for Pool.
    GameObject* BuildInstance(const std::string& path);
    Engine& engine() { return _engine; }

private:
    Engine& _engine;
    int _hook = 0;
    TemplateFactory _factory;
    std::vector<std::unique_ptr<Pool>> _pools; // null where destroyed during the end-of-frame walk
    std::vector<std::unique_ptr<Pool>> _doomed;
    bool _walking = false;
};

} // namespace engine
