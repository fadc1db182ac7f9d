#pragma once
// A named pool of reusable instances of templates ("Effects/hit_spark"). Despawned instances sit inactive
// under the pool's root object "Pool_<name>"; spawning hands one back instead of building a new object.
//
// Lifecycle: instances are built inactive, so they get Awake (then OnEnable) when first spawned. Spawn
// activates the instance, then calls OnSpawned on every component of its active tree; Despawn calls
// OnDespawned on them, then deactivates it (OnDisable) and puts it back under the root.
//
// The root lives in the scene that was active when the pool made it and dies with it (despawned instances
// with it); the pool then makes a new root on next use. MakePersistent keeps the root across scene loads.
// An instance destroyed from outside (with its parent, by a scene load) is noticed and forgotten.
// Spawned instances without a parent become root objects of the root's scene: for a persistent pool that is
// the persistent scene, so despawn them when the level ends.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class PoolManager;
class Transform;

class Pool {
public:
    const std::string& name() const { return _name; }
    // The root holding despawned instances; made (in the active scene) if it is gone.
    GameObject* root();
    // False once the root died with its scene (the pool is rebuilt on next use).
    bool alive() const;
    bool persistent() const { return _persistent; }
    // Moves the root to the persistent scene, now and whenever it is remade.
    void MakePersistent();

    // Builds `preloadCount` inactive instances of `path`. A template registered already is left alone.
    void Register(const std::string& path, int preloadCount = 0);
    // Builds parked instances of `path` (registering it if needed) until the pool holds at least `count` of
    // it, spawned or parked: set-up code that knows how many a burst needs grows the pool before play.
    void Reserve(const std::string& path, int count);
    bool IsRegistered(const std::string& path) const;

    // Takes a despawned instance of `path` (or builds one; an unregistered path is registered with no
    // preload), places it, activates it and notifies it. The first form keeps the template's own local
    // position, rotation and scale under `parent`; the second places it at a world position and rotation
    // (degrees). Returns null, with a log line, when the template cannot be built.
    GameObject* Spawn(const std::string& path, Transform* parent = nullptr);
    GameObject* Spawn(const std::string& path, Vector3 position, float rotationDeg,
                      Transform* parent = nullptr);

    // Returns a spawned instance now. Despawning something not spawned does nothing; despawning an object
    // this pool does not own logs a warning and does nothing. A pending delayed despawn is cancelled.
    void Despawn(GameObject* instance);
    // Returns it at the end of the first frame at least `delaySeconds` of game time from now. While one is
    // pending, further delayed despawns do nothing; spawning it again cancels it.
    void Despawn(GameObject* instance, float delaySeconds);
    void DespawnAll();

    bool Owns(const GameObject* instance) const;
    bool IsSpawned(const GameObject* instance) const;
    int CountSpawned(const std::string& path) const;
    int CountAvailable(const std::string& path) const;
    // Every instance the pool holds, spawned or parked: what it has grown to.
    int CountInstances() const { return int(_instances.size()); }

    Pool(PoolManager& manager, std::string name);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

private:
    friend class PoolManager;
    struct Template {
        std::string path;
        std::vector<ObjectId> available; // despawned instances, last in first out
    };
    struct Instance {
        uint32_t templateIndex = 0;
        bool spawned = false;
        bool scheduled = false; // a delayed despawn is pending
        uint32_t serial = 0;    // bumped on every spawn, so a stale delayed despawn is ignored
        Vector3 homePosition, homeScale;
        float homeRotation = 0;
    };
    struct Pending {
        ObjectId id;
        uint32_t serial;
        double due;
    };
    static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
    static GameObject* Live(ObjectId id); // null when destroyed or being destroyed
    uint32_t TemplateIndex(const std::string& path, bool registerIfMissing);
    GameObject* Build(uint32_t templateIndex); // inactive, under the root; null on failure
    GameObject* Take(uint32_t templateIndex);
    GameObject* SpawnAt(const std::string& path, Transform* parent, const Vector3* position,
                        float rotationDeg);
    void Forget(ObjectId id);
    void PruneDead();
    void ProcessDelayed(double now);

    PoolManager& _manager;
    std::string _name;
    Ref<GameObject> _root;
    bool _persistent = false;
    std::vector<Template> _templates;
    std::unordered_map<std::string, uint32_t> _templateByPath;
    std::unordered_map<uint64_t, Instance> _instances;
    std::vector<Pending> _pending;
    std::vector<Pending> _due;      // scratch of ProcessDelayed
    std::vector<ObjectId> _scratch; // scratch of DespawnAll
};

} // namespace engine
