#pragma once
// The engine: owns every game object, the scenes, the routine and invoke schedulers and the module services
// (tweens, pools, animators, input, rendering, audio), and runs one fixed frame at a time.
// The frame order is written out once, in Engine::Step; docs/engine.md explains it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

// Where a module's per-frame work sits in the frame. Hooks of one phase run in registration order.
enum class FramePhase {
    INPUT,        // devices sampled, virtual axes and buttons updated
    TWEENS,       // tweens advanced, completion callbacks
    ANIMATION,    // animators advanced, clip events fired, attack boxes switched
    END_OF_FRAME, // delayed pool returns and other deferred work, before destruction is flushed
    RENDER,       // drawing; only Engine::Render runs it
    COUNT
};

// Base of module services created on demand by Engine::Service<T>(). T must be constructible from Engine&.
class EngineService {
public:
    virtual ~EngineService() = default;
};

class Engine {
public:
    struct Options {
        uint64_t seed = 0;
        bool headless = true; // no window or audio device; rendering costs nothing
    };

    explicit Engine(Options options);
    Engine() : Engine(Options{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this program (the most recently constructed live one). Asserts if there is none.
    static Engine& Current();
    static bool HasCurrent();

    // Runs one fixed step of 1/60 s: see the phases in Engine.cpp.
    void Step();
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    // Runs the RENDER phase (after Step, when there is a window or a screenshot to take).
    void Render();

    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    template <class T> T& Service() {
        const size_t id = ServiceId<T>();
        if (id >= _services.size()) _services.resize(id + 1);
        if (!_services[id]) {
            _services[id] = std::make_unique<T>(*this);
            _serviceOrder.push_back(id);
        }
        return *static_cast<T*>(_services[id].get());
    }
    template <class T> T* TryService() {
        const size_t id = ServiceId<T>();
        return id < _services.size() ? static_cast<T*>(_services[id].get()) : nullptr;
    }

    SceneManager& Scenes() { return *_scenes; }
    RoutineScheduler& Routines() { return _routines; }
    InvokeScheduler& Invokes() { return _invokes; }
    const Options& options() const { return _options; }
    bool headless() const { return _options.headless; }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent);
    ObjectList AllObjects() const { return ObjectList(_objects); }
    void RequestDestroy(Object* object, float delay);
    // Destroys everything requested so far; the engine calls it at the end of every frame.
    void FlushDestroyed();
    // Destroys every object of `scene` now (used by scene loads).
    void DestroySceneObjects(Scene& scene);

    // While a batch is open, new components do not wake; they wake (Awake, OnEnable) in creation order when
    // the outermost batch closes. Templates build inside a batch so fields are set before Awake.
    void BeginLifecycleBatch() { ++_batchDepth; }
    void EndLifecycleBatch();
    bool InLifecycleBatch() const { return _batchDepth > 0; }

    // Focus gained or lost (window or OS); delivered to every awake component of an active object.
    void SetApplicationFocus(bool hasFocus);
    bool hasFocus() const { return _hasFocus; }

    // A request to leave the main loop (the app honours it). A non-zero status marks a failure (bad data,
    // missing assets); the app exits with it. The first failure status sticks.
    void Quit(int status = 0) {
        _quitRequested = true;
        if (status != 0 && _exitStatus == 0) _exitStatus = status;
    }
    bool quitRequested() const { return _quitRequested; }
    int exitStatus() const { return _exitStatus; }

    // Internal, for Component and GameObject.
    void RegisterBehaviour(Component* c);
    void UnregisterBehaviour(Component* c);
    void WakeComponent(Component* c);
    void QueueWake(Component* c) { _pendingWake.push_back(c->GetInstanceId()); }
    void DeliverDisable(Component* c);
    void OnComponentAttached(Component* c);

private:
    static size_t NextServiceId();
    // One id per service type, shared by Service and TryService so both find the same slot.
    template <class T> static size_t ServiceId() {
        static const size_t id = NextServiceId();
        return id;
    }
    void RunPhase(FramePhase phase);
    void UpdateBehaviours();
    void LateUpdateBehaviours();
    void CompactBehaviours();
    void Unlist(std::vector<Component*>& list, size_t& index);
    void DestroyNow(GameObject* root);
    void DestroyComponentNow(Component* c);
    // A copy of the object list, for walks that destroy.
    std::vector<GameObject*> SnapshotObjects() const;

    Options _options;
    Engine* _previous = nullptr;
    std::unique_ptr<SceneManager> _scenes;
    RoutineScheduler _routines;
    InvokeScheduler _invokes;
    std::vector<std::unique_ptr<EngineService>> _services;
    std::vector<size_t> _serviceOrder;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> _hooks;
    int _nextHookId = 1;

    std::vector<std::unique_ptr<GameObject>> _objects; // creation order
    // Every behaviour, and those that may still have an Update or a LateUpdate, in creation order; null
    // where one left until compacted at the end of the frame.
    std::vector<Component*> _behaviours;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    bool _behavioursDirty = false;
    std::vector<Component*> _startQueue; // enabled and not started yet; null where one left
    std::vector<ObjectId> _destroyQueue;
    struct DelayedDestroy {
        ObjectId id;
        double due;
    };
    std::vector<DelayedDestroy> _delayedDestroy;
    std::vector<ObjectId> _pendingWake;
    int _batchDepth = 0;
    bool _hasFocus = true;
    bool _quitRequested = false;
    int _exitStatus = 0;
};

// Opens a lifecycle batch for a scope.
class LifecycleBatch {
public:
    LifecycleBatch() { Engine::Current().BeginLifecycleBatch(); }
    ~LifecycleBatch() { Engine::Current().EndLifecycleBatch(); }
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

} // namespace engine
