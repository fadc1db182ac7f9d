#include "engine/pool/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

PoolManager::PoolManager(Engine& engine) : _engine(engine) {
    _hook = _engine.AddPhaseHook(FramePhase::END_OF_FRAME, [this] {
        // Index walk: a despawn handler may create or destroy pools.
        _walking = true;
        for (size_t i = 0; i < _pools.size(); ++i)
            if (_pools[i]) _pools[i]->ProcessDelayed(Time::timeAsDouble);
        _walking = false;
        std::erase(_pools, nullptr);
        _doomed.clear();
    });
}

PoolManager::~PoolManager() {
    _engine.RemovePhaseHook(_hook);
}

void PoolManager::SetTemplateFactory(TemplateFactory factory) {
    _factory = std::move(factory);
}

GameObject* PoolManager::BuildInstance(const std::string& path) {
    if (!_factory) {
        Log::Error("[Pool] no template factory set; cannot build '" + path + "'");
        return nullptr;
    }
    GameObject* g = _factory(path);
    if (!g) Log::Error("[Pool] template '" + path + "' could not be built");
    return g;
}

Pool& PoolManager::GetOrCreate(const std::string& poolName) {
    for (auto& p : _pools)
        if (p && p->name() == poolName) {
            p->root(); // remade if it died with its scene
            return *p;
        }
    _pools.push_back(std::make_unique<Pool>(*this, poolName));
    Pool& pool = *_pools.back();
    pool.root();
    return pool;
}

Pool* PoolManager::Find(const std::string& poolName) {
    for (auto& p : _pools)
        if (p && p->name() == poolName) return p->alive() ? p.get() : nullptr;
    return nullptr;
}

void PoolManager::DestroyPool(const std::string& poolName) {
    for (auto& p : _pools) {
        if (!p || p->name() != poolName) continue;
        if (GameObject* r = static_cast<GameObject*>(Object::Resolve(p->_root.Id()))) Object::Destroy(r);
        // A despawn handler of this very pool may be what called us: the pool is deleted at the end of the
        // frame, when none of its code can be on the stack.
        _doomed.push_back(std::move(p));
        if (!_walking) std::erase(_pools, nullptr);
        return;
    }
}

Pool* PoolManager::PoolOf(const GameObject* instance) {
    for (auto& p : _pools)
        if (p && p->Owns(instance)) return p.get();
    return nullptr;
}

bool PoolManager::Despawn(GameObject* instance, float delaySeconds) {
    Pool* pool = PoolOf(instance);
    if (!pool) return false;
    pool->Despawn(instance, delaySeconds);
    return true;
}

int PoolManager::CountInstances() const {
    int n = 0;
    for (const auto& p : _pools)
        if (p) n += p->CountInstances();
    return n;
}

} // namespace engine
