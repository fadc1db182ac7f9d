/*
 * Recycles game objects by moving each one between a spawned state and a per-template stack of
 * parked ids. A record per instance, keyed by its object id, holds that state and the pose to
 * return to, while the stacks say what can be handed out next. Objects are tracked by id and
 * resolved again after any call that can run component code, since such code may destroy, despawn
 * or respawn them. Delayed despawns wait in a queue that is drained once per frame and ends in the
 * ordinary despawn.
 */
#include "engine/pool/Pool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"

namespace engine {

namespace {
// Notifies every component of the active part of a tree. Walks by index and allocates nothing: a handler
// may add components or children.
template <class Fn> void NotifyTree(GameObject& g, Fn&& fn) {
    if (!g.activeInHierarchy()) return;
    for (size_t i = 0; i < g.components().size(); ++i) {
        Component* c = g.components()[i].get();
        if (!c->IsDestroyRequested()) fn(*c);
    }
    Transform& t = g.transform();
    for (size_t i = 0; i < t.children().size(); ++i)
        NotifyTree(t.children()[i]->gameObject(), fn);
}

// Opens a lifecycle batch on the pool's engine for a scope.
struct Batch {
    Engine& engine;
    explicit Batch(Engine& e) : engine(e) { engine.BeginLifecycleBatch(); }
    ~Batch() { engine.EndLifecycleBatch(); }
};
} // namespace

Pool::Pool(PoolManager& manager, std::string name) : _manager(manager), _name(std::move(name)) {
    _pending.reserve(16);
    _due.reserve(16);
}

// Also treats an object whose destruction is only requested as gone, so the pool never hands out
// one that is about to disappear.
GameObject* Pool::Live(ObjectId id) {
    auto* g = static_cast<GameObject*>(Object::Resolve(id));
    return g && !g->IsDestroyRequested() ? g : nullptr;
}

GameObject* Pool::root() {
    if (GameObject* r = Live(_root.Id())) return r;
    GameObject* r = GameObject::Create("Pool_" + _name);
    if (_persistent) GameObject::DontDestroyOnLoad(r);
    _root = r;
    PruneDead(); // the old root took its despawned instances with it
    return r;
}

bool Pool::alive() const {
    return Live(_root.Id()) != nullptr;
}

void Pool::MakePersistent() {
    _persistent = true;
    GameObject::DontDestroyOnLoad(root());
}

// Templates are only ever appended, so an index stays valid for the pool's lifetime and can be
// kept in instance records.
uint32_t Pool::TemplateIndex(const std::string& path, bool registerIfMissing) {
    if (auto it = _templateByPath.find(path); it != _templateByPath.end()) return it->second;
    if (!registerIfMissing) return UINT32_MAX;
    uint32_t index = uint32_t(_templates.size());
    _templates.push_back({path, {}});
    _templateByPath.emplace(path, index);
    return index;
}

void Pool::Register(const std::string& path, int preloadCount) {
    if (_templateByPath.count(path)) return;
    uint32_t index = TemplateIndex(path, true);
    _templates[index].available.reserve(size_t(std::max(preloadCount, 0)));
    for (int i = 0; i < preloadCount; ++i) {
        GameObject* g = Build(index);
        if (!g) break;
        _templates[index].available.push_back(g->GetInstanceId());
    }
}

void Pool::Reserve(const std::string& path, int count) {
    uint32_t index = TemplateIndex(path, true);
    // Counts once, then adds one per build: with 3 spawned and 4 parked, a `count` of 10 builds 3
    // more. A failed build ends the loop.
    for (int have = CountSpawned(path) + CountAvailable(path); have < count; ++have) {
        GameObject* g = Build(index);
        if (!g) break;
        _templates[index].available.push_back(g->GetInstanceId());
    }
}

bool Pool::IsRegistered(const std::string& path) const {
    return _templateByPath.count(path) > 0;
}

// Adds the record but does not put the id on the available stack: the caller either parks it there
// or spawns it straight away.
GameObject* Pool::Build(uint32_t templateIndex) {
    const std::string& path = _templates[templateIndex].path;
    GameObject* holder = root();
    GameObject* g = nullptr;
    {
        // Built and parked inactive inside a batch: nothing wakes until the first spawn.
        Batch batch(_manager.engine());
        g = _manager.BuildInstance(path);
        if (!g) return nullptr;
        Instance rec;
        rec.templateIndex = templateIndex;
        // The pose is recorded before parking, so every spawn can undo what an earlier use did to
        // the transform.
        rec.homePosition = g->transform().localPosition;
        rec.homeRotation = g->transform().localRotation;
        rec.homeScale = g->transform().localScale;
        _instances[Key(g->GetInstanceId())] = rec;
        g->SetActive(false);
        g->transform().SetParent(&holder->transform(), false);
    }
    return g;
}

// Pops the most recently parked instance first. Ids whose object died while parked are dropped
// along the way, and a new instance is built only when the stack runs out.
GameObject* Pool::Take(uint32_t templateIndex) {
    auto& available = _templates[templateIndex].available;
    while (!available.empty()) {
        ObjectId id = available.back();
        available.pop_back();
        if (GameObject* g = Live(id)) return g;
        Forget(id);
    }
    PruneDead(); // about to grow: drop what died outside first
    return Build(templateIndex);
}

GameObject* Pool::Spawn(const std::string& path, Transform* parent) {
    return SpawnAt(path, parent, nullptr, 0.0f);
}

GameObject* Pool::Spawn(const std::string& path, Vector3 position, float rotationDeg, Transform* parent) {
    return SpawnAt(path, parent, &position, rotationDeg);
}

GameObject* Pool::SpawnAt(const std::string& path, Transform* parent, const Vector3* position,
                          float rotationDeg) {
    GameObject* g = Take(TemplateIndex(path, true));
    if (!g) return nullptr;
    const ObjectId id = g->GetInstanceId();
    Instance& rec = _instances[Key(id)];
    rec.spawned = true;
    rec.scheduled = false;
    // Tells this use from earlier ones. A delayed despawn queued under serial 1 no longer matches
    // once the instance has been returned and spawned again as serial 2, so it cannot cut the
    // second use short.
    ++rec.serial;
    Transform& t = g->transform();
    t.SetParent(parent, false);
    t.localScale = rec.homeScale;
    if (position) {
        t.localRotation = 0;
        t.SetPosition(*position);
        t.SetRotation(rotationDeg);
    } else {
        t.localPosition = rec.homePosition;
        t.localRotation = rec.homeRotation;
    }
    // Activated only after parent and pose are set, so Awake and OnEnable see the final placement.
    g->SetActive(true);
    // Awake or OnEnable may have destroyed or despawned it, or grown the instance table.
    auto it = _instances.find(Key(id));
    // The record is looked up again because `rec` may no longer be valid. OnSpawned is skipped if
    // the instance was despawned meanwhile; the caller then still gets the object, or null if it
    // was destroyed.
    if (!Live(id) || it == _instances.end() || !it->second.spawned) return Live(id);
    NotifyTree(*g, [](Component& c) { c.OnSpawned(); });
    return Live(id);
}

void Pool::Despawn(GameObject* instance) {
    if (!instance) return;
    auto it = _instances.find(Key(instance->GetInstanceId()));
    if (it == _instances.end()) {
        Log::Warning("[Pool] pool '" + _name + "' does not own '" + instance->name + "'");
        return;
    }
    if (!it->second.spawned) return;
    // Cleared before the handlers run, so an OnDespawned that despawns the same instance returns
    // at the check above instead of parking it twice.
    it->second.spawned = false;
    it->second.scheduled = false;
    const uint32_t templateIndex = it->second.templateIndex;
    const ObjectId id = instance->GetInstanceId();
    NotifyTree(*instance, [](Component& c) { c.OnDespawned(); });
    // A handler may have destroyed it, or spawned it again through a callback chain.
    GameObject* g = Live(id);
    auto again = _instances.find(Key(id));
    // If a handler spawned it again, it is in use and must stay off the available stack, or a
    // later spawn would hand it out a second time.
    if (!g || again == _instances.end() || again->second.spawned) return;
    g->SetActive(false);
    if (!Live(id)) return;
    g->transform().SetParent(&root()->transform(), false);
    _templates[templateIndex].available.push_back(id);
}

void Pool::Despawn(GameObject* instance, float delaySeconds) {
    if (delaySeconds <= 0) {
        Despawn(instance);
        return;
    }
    if (!instance) return;
    auto it = _instances.find(Key(instance->GetInstanceId()));
    if (it == _instances.end()) {
        Log::Warning("[Pool] pool '" + _name + "' does not own '" + instance->name + "'");
        return;
    }
    Instance& rec = it->second;
    // The first delay wins: a second request, even a shorter one, leaves the pending time as it
    // is.
    if (!rec.spawned || rec.scheduled) return;
    rec.scheduled = true;
    _pending.push_back({instance->GetInstanceId(), rec.serial, Time::timeAsDouble + double(delaySeconds)});
}

// Moves due entries out and closes the gaps in place, keeping order: at time 2, entries due at 1,
// 3 and 2 leave only 3 pending. Despawning starts after that, so a handler can queue new delays
// into `_pending` without disturbing the loop.
void Pool::ProcessDelayed(double now) {
    if (_pending.empty()) return;
    size_t w = 0;
    for (size_t r = 0; r < _pending.size(); ++r) {
        if (_pending[r].due <= now + Time::EPSILON)
            _due.push_back(_pending[r]);
        else
            _pending[w++] = _pending[r];
    }
    _pending.resize(w);
    for (const Pending& p : _due) {
        auto it = _instances.find(Key(p.id));
        // Skips entries overtaken by events: instance forgotten, returned early, or spawned again
        // since.
        if (it == _instances.end() || !it->second.scheduled || it->second.serial != p.serial) continue;
        if (GameObject* g = Live(p.id)) Despawn(g);
    }
    _due.clear();
}

void Pool::DespawnAll() {
    _scratch.clear();
    // Ids are collected first because despawn handlers may spawn, which can add to the map during
    // iteration. The key unpacks as index in the high 32 bits and generation in the low 32.
    for (auto& [key, rec] : _instances)
        if (rec.spawned) _scratch.push_back({uint32_t(key >> 32), uint32_t(key)});
    for (ObjectId id : _scratch)
        if (GameObject* g = Live(id)) Despawn(g);
    _scratch.clear();
}

bool Pool::Owns(const GameObject* instance) const {
    return instance && _instances.count(Key(instance->GetInstanceId())) > 0;
}

bool Pool::IsSpawned(const GameObject* instance) const {
    if (!instance) return false;
    auto it = _instances.find(Key(instance->GetInstanceId()));
    // The record can outlast its object until the next prune, so the flag alone is not enough.
    return it != _instances.end() && it->second.spawned && Live(instance->GetInstanceId());
}

int Pool::CountSpawned(const std::string& path) const {
    auto t = _templateByPath.find(path);
    if (t == _templateByPath.end()) return 0;
    int n = 0;
    for (auto& [key, rec] : _instances)
        if (rec.templateIndex == t->second && rec.spawned && Live({uint32_t(key >> 32), uint32_t(key)})) ++n;
    return n;
}

int Pool::CountAvailable(const std::string& path) const {
    auto t = _templateByPath.find(path);
    if (t == _templateByPath.end()) return 0;
    int n = 0;
    for (ObjectId id : _templates[t->second].available)
        if (Live(id)) ++n;
    return n;
}

void Pool::Forget(ObjectId id) {
    _instances.erase(Key(id));
}

// Purges both the records and the stacks, so no parked id is left without its record.
void Pool::PruneDead() {
    std::erase_if(_instances, [](const auto& kv) {
        return !Live({uint32_t(kv.first >> 32), uint32_t(kv.first)});
    });
    for (Template& t : _templates)
        std::erase_if(t.available, [](ObjectId id) { return !Live(id); });
}

} // namespace engine
