#pragma once
// A behaviour attached to a game object. The engine calls, in this order:
//   Awake       once, when the object is first active in the hierarchy (after a template has set the fields)
//   OnEnable    each time the component becomes enabled and active
//   Start       once, before its first Update (at the start of the next frame's update phase)
//   Update      every frame while enabled and active, in creation order
//   LateUpdate  every frame after routines, invokes, tweens and animators
//   OnDisable   each time it stops being enabled and active (and before OnDestroy)
//   OnDestroy   once, at the end of the frame it was destroyed in (only if Awake ran)
// OnApplicationFocus comes from the window or the OS; OnSpawned / OnDespawned from pools.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Argument of a message sent by name (clip events, invokes, SendMessage).
using MessageArg = std::variant<std::monostate, int, float, std::string>;
using MessageHandler = std::function<void(const MessageArg&)>;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Short type name ("SpriteRenderer"), from the type itself (TypeNameOf<T>(), the name the component
    // registry files it under). Not to be overridden: a hand-typed name can drift from the type's.
    virtual std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine calls these only for types that override them: the base versions mark the component as
    // having none, and it leaves that walk (thousands of parts, pools and renderers never update).
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}

    // Routines run on this component: stopped when its object is deactivated or it is destroyed.
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(RoutineHandle handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Delayed calls by name. Without `fn`, the message handler `name` is called.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Messages: handlers callable by name (clip events, SendMessage, Invoke). Register in the constructor.
    void RegisterMessage(std::string name, MessageHandler handler);
    // Calls the handler named `name` if this component has one; returns whether it did.
    bool ReceiveMessage(std::string_view name, const MessageArg& arg = {});
    bool HasMessage(std::string_view name) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false; // OnEnable delivered and not yet matched by OnDisable
    bool _started = false;
    bool _startQueued = false;      // waits in the engine's start queue
    bool _noUpdate = false;         // the type has no Update of its own (learnt at the first call)
    bool _noLateUpdate = false;     // nor a LateUpdate
    size_t _updateIndex = SIZE_MAX; // in the engine's list of every behaviour
    size_t _updaterIndex = SIZE_MAX;
    size_t _lateUpdaterIndex = SIZE_MAX;
    // Looked up by string_view without building a string: clip events deliver messages all fight long.
    struct MessageNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, MessageHandler, MessageNameHash, std::equal_to<>> _messages;
};

} // namespace engine
