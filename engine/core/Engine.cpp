#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Options options) : _options(options), _previous(g_current) {
    g_current = this;
    Time::Reset();
    Random::InitState(options.seed);
    _scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Objects go first, while every service they may call on still exists.
    for (GameObject* g : SnapshotObjects())
        if (!g->transform().parent()) RequestDestroy(g, 0);
    FlushDestroyed();
    _routines.Clear();
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it)
        _services[*it].reset();
    _scenes.reset();
    g_current = _previous;
}

Engine& Engine::Current() {
    assert(g_current && "no engine: construct an engine::Engine first");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

size_t Engine::NextServiceId() {
    static size_t next = 0;
    return next++;
}

// ---------------------------------------------------------------------------------------------------------
// The frame. Every phase has one line here; nothing else in the engine decides when things run.
// ---------------------------------------------------------------------------------------------------------
void Engine::Step() {
    Time::Advance();                    // game time moves by exactly 1/60 s
    RunPhase(FramePhase::INPUT);        // 1. devices sampled; GetButtonDown is true for this frame only
    UpdateBehaviours();                 // 2. Start of new components, then Update in creation order
    _routines.Tick();                   // 3. routines whose wait is over are resumed
    _invokes.Tick();                    // 4. delayed calls that are due are made
    RunPhase(FramePhase::TWEENS);       // 5. tweens advanced, their callbacks called
    RunPhase(FramePhase::ANIMATION);    // 6. animators advanced, clip events fired
    LateUpdateBehaviours();             // 7. LateUpdate in creation order (cameras follow here)
    RunPhase(FramePhase::END_OF_FRAME); // 8. deferred module work (delayed pool returns)
    FlushDestroyed();                   // 9. destruction requested this frame happens now
    _scenes->ProcessLoads();            // 10. a requested scene load replaces the active scene
    CompactBehaviours();
}

void Engine::Render() {
    RunPhase(FramePhase::RENDER);
}

void Engine::RunPhase(FramePhase phase) {
    // Index walk: a hook may register another hook (it runs from the next frame).
    size_t count = _hooks.size();
    for (size_t i = 0; i < count && i < _hooks.size(); ++i)
        if (_hooks[i].phase == phase && _hooks[i].fn) _hooks[i].fn();
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemovePhaseHook(int id) {
    for (auto& h : _hooks)
        if (h.id == id) h.fn = nullptr;
    std::erase_if(_hooks, [](const Hook& h) { return !h.fn; });
}

void Engine::UpdateBehaviours() {
    // Start in creation order; components enabled during the walk start next frame.
    if (!_startQueue.empty()) {
        std::vector<Component*> starting;
        starting.swap(_startQueue);
        std::erase(starting, nullptr);
        std::ranges::sort(starting, {}, [](const Component* c) { return c->_updateIndex; });
        for (Component* c : starting)
            c->_startQueued = false;
        for (Component* c : starting) {
            if (!c->_enabledCalled || c->_started) continue; // disabled meanwhile: queued again on enable
            c->_started = true;
            c->Start(); // destruction waits for the end of the frame: the rest of the walk stays valid
        }
    }
    size_t count = _updaters.size(); // components created during the walk update from next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updaters[i];
        if (!c || !c->_enabledCalled || !c->_started) continue;
        c->Update();
        if (c->_noUpdate) Unlist(_updaters, c->_updaterIndex);
    }
}

void Engine::LateUpdateBehaviours() {
    size_t count = _lateUpdaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _lateUpdaters[i];
        if (!c || !c->_enabledCalled || !c->_started) continue;
        c->LateUpdate();
        if (c->_noLateUpdate) Unlist(_lateUpdaters, c->_lateUpdaterIndex);
    }
}

void Engine::Unlist(std::vector<Component*>& list, size_t& index) {
    if (index < list.size()) {
        list[index] = nullptr;
        _behavioursDirty = true;
    }
    index = SIZE_MAX;
}

namespace {
// Drops the nulls and tells each survivor its new place.
void Compact(std::vector<Component*>& list, size_t Component::*index) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->*index = w;
        ++w;
    }
    list.resize(w);
}
} // namespace

void Engine::CompactBehaviours() {
    if (!_behavioursDirty) return;
    _behavioursDirty = false;
    Compact(_behaviours, &Component::_updateIndex);
    Compact(_updaters, &Component::_updaterIndex);
    Compact(_lateUpdaters, &Component::_lateUpdaterIndex);
}

void Engine::RegisterBehaviour(Component* c) {
    c->_updateIndex = _behaviours.size();
    _behaviours.push_back(c);
    c->_updaterIndex = _updaters.size();
    _updaters.push_back(c);
    c->_lateUpdaterIndex = _lateUpdaters.size();
    _lateUpdaters.push_back(c);
}

void Engine::UnregisterBehaviour(Component* c) {
    if (c->_updateIndex < _behaviours.size() && _behaviours[c->_updateIndex] == c) {
        _behaviours[c->_updateIndex] = nullptr;
        _behavioursDirty = true;
    }
    c->_updateIndex = SIZE_MAX;
    Unlist(_updaters, c->_updaterIndex);
    Unlist(_lateUpdaters, c->_lateUpdaterIndex);
    if (c->_startQueued) {
        std::ranges::replace(_startQueue, c, nullptr);
        c->_startQueued = false;
    }
}

void Engine::OnComponentAttached(Component* c) {
    RegisterBehaviour(c);
    if (_batchDepth > 0) {
        _pendingWake.push_back(c->GetInstanceId());
    } else if (c->gameObject().activeInHierarchy()) {
        WakeComponent(c);
    }
}

void Engine::WakeComponent(Component* c) {
    if (c->IsDestroyRequested() && !c->_awoken) return;
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c->_enabled && !c->_enabledCalled && c->gameObject().activeInHierarchy()) {
        c->_enabledCalled = true;
        if (!c->_started && !c->_startQueued) {
            c->_startQueued = true;
            _startQueue.push_back(c);
        }
        c->OnEnable();
    }
}

void Engine::DeliverDisable(Component* c) {
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    c->OnDisable();
}

void Engine::EndLifecycleBatch() {
    assert(_batchDepth > 0);
    if (--_batchDepth > 0) return;
    std::vector<ObjectId> pending;
    pending.swap(_pendingWake);
    for (ObjectId id : pending)
        if (auto* c = static_cast<Component*>(Object::Resolve(id)); c && c->gameObject().activeInHierarchy())
            WakeComponent(c);
}

void Engine::SetApplicationFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _behaviours[i]; c && c->_awoken && c->gameObject().activeInHierarchy())
            c->OnApplicationFocus(hasFocus);
}

// ---------------------------------------------------------------------------------------------------------
// Objects and destruction
// ---------------------------------------------------------------------------------------------------------
GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    GameObject* g =
        _objects.emplace_back(std::make_unique<GameObject>(GameObject::CreationKey{}, std::move(name))).get();
    g->_scene = &_scenes->GetActiveScene();
    if (parent) {
        g->_transform._parent = parent;
        parent->_children.push_back(&g->_transform);
        g->_scene = parent->gameObject()._scene;
        g->_activeInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return g;
}

void Engine::RequestDestroy(Object* object, float delay) {
    if (!object || object->_destroyRequested) return;
    if (delay > 0) {
        _delayedDestroy.push_back({object->GetInstanceId(), Time::timeAsDouble + double(delay)});
        return;
    }
    object->_destroyRequested = true;
    _destroyQueue.push_back(object->GetInstanceId());
}

void Engine::FlushDestroyed() {
    // Delayed requests that are due join this frame's queue.
    if (!_delayedDestroy.empty()) {
        std::vector<ObjectId> due;
        std::erase_if(_delayedDestroy, [&](const DelayedDestroy& d) {
            if (Time::timeAsDouble + Time::EPSILON < d.due) return false;
            due.push_back(d.id);
            return true;
        });
        for (ObjectId id : due)
            RequestDestroy(Object::Resolve(id), 0);
    }
    // OnDestroy handlers may destroy more; keep going until the queue stays empty.
    for (int round = 0; round < 64 && !_destroyQueue.empty(); ++round) {
        std::vector<ObjectId> queue;
        queue.swap(_destroyQueue);
        for (ObjectId id : queue) {
            Object* o = Object::Resolve(id);
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                DestroyNow(g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
    }
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject& g = c->gameObject();
    DeliverDisable(c);
    if (c->_awoken) c->OnDestroy();
    _routines.StopAll(c->GetInstanceId());
    _invokes.CancelAll(c->GetInstanceId());
    UnregisterBehaviour(c);
    auto& comps = g._components;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            comps.erase(it); // deletes the component
            break;
        }
}

void Engine::DestroyNow(GameObject* root) {
    // Collect the tree first; every object in it is doomed.
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{&root->_transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()._destroyOrder = tree.size();
        tree.push_back(&t->gameObject());
        t->gameObject()._destroyRequested = true;
        t->gameObject()._dying = true;
        for (Transform* c : t->_children)
            stack.push_back(c);
    }
    for (GameObject* g : tree)
        for (auto& c : g->_components) {
            c->_destroyRequested = true;
            DeliverDisable(c.get());
        }
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_awoken) c->OnDestroy();
            _routines.StopAll(c->GetInstanceId());
            _invokes.CancelAll(c->GetInstanceId());
            UnregisterBehaviour(c);
        }
    if (Transform* p = root->_transform._parent) {
        std::erase(p->_children, &root->_transform);
        root->_transform._parent = nullptr;
    }
    for (GameObject* g : tree) {
        g->_transform._children.clear();
        g->_transform._parent = nullptr;
    }
    // Ownership leaves the list (which keeps creation order), then the tree is deleted root first.
    std::vector<std::unique_ptr<GameObject>> doomed(tree.size());
    for (auto& g : _objects)
        if (g->_dying) {
            assert(g->_destroyOrder < doomed.size() && !doomed[g->_destroyOrder]);
            doomed[g->_destroyOrder] = std::move(g);
        }
    std::erase(_objects, nullptr);
    for (auto& g : doomed)
        g.reset();
}

std::vector<GameObject*> Engine::SnapshotObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_objects.size());
    for (const auto& g : _objects)
        out.push_back(g.get());
    return out;
}

void Engine::DestroySceneObjects(Scene& scene) {
    for (GameObject* g : SnapshotObjects())
        if (g->_scene == &scene && !g->_transform.parent()) RequestDestroy(g, 0);
    FlushDestroyed();
}

} // namespace engine
