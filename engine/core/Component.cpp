/*
 * Connects a component to the current engine. Coroutines and delayed calls are held by the
 * engine's services and mostly keyed by this component's instance id, while the enabled flag and
 * the message handlers live here. These calls therefore need a current engine.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}

std::string Component::TypeName() const {
    // typeid on a polymorphic object gives the dynamic type, so derived classes get their own name
    // without an override.
    return SimpleTypeName(typeid(*this));
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Engine& engine = Engine::Current();
    // The flag is already stored, so these cases change it without waking or disabling anything
    // here. Testing _awoken first also keeps a component that has not awoken from reaching
    // _gameObject.
    if (!_awoken || !_gameObject->activeInHierarchy() || engine.InLifecycleBatch()) return;
    if (enabled) {
        engine.WakeComponent(this);
    } else {
        engine.DeliverDisable(this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
    if (!_gameObject->activeInHierarchy()) {
        Log::Warning("[Routine] '" + name + "' could not start: " + _gameObject->name + " is inactive");
        // The empty handle is the caller's only sign, besides the log, that nothing was started.
        return {};
    }
    return Engine::Current().Routines().Start(std::move(routine), GetInstanceId(), std::move(name));
}

void Component::StopCoroutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}
void Component::StopCoroutine(std::string_view name) {
    Engine::Current().Routines().Stop(GetInstanceId(), name);
}
void Component::StopAllCoroutines() {
    Engine::Current().Routines().StopAll(GetInstanceId());
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    Engine::Current().Invokes().Invoke(GetInstanceId(), std::move(name), delay, std::move(fn));
}

void Component::Invoke(const std::string& name, float delay) {
    // With no callable to store, the component itself is passed along with the message name.
    Engine::Current().Invokes().InvokeMessage(this, name, delay);
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
    Engine::Current().Invokes().Invoke(GetInstanceId(), std::move(name), delay, std::move(fn), rate);
}

void Component::CancelInvoke(std::string_view name) {
    Engine::Current().Invokes().Cancel(GetInstanceId(), name);
}
void Component::CancelInvoke() {
    Engine::Current().Invokes().CancelAll(GetInstanceId());
}
bool Component::IsInvoking(std::string_view name) const {
    return Engine::Current().Invokes().IsInvoking(GetInstanceId(), name);
}
bool Component::IsInvoking() const {
    return Engine::Current().Invokes().IsInvoking(GetInstanceId());
}

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    // Registering a name again replaces its earlier handler.
    _messages[std::move(name)] = std::move(handler);
}

bool Component::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    auto it = _messages.find(name);
    if (it == _messages.end()) return false;
    // The handler runs in place from the map, so it must not register its own name again while
    // running: that would replace the function being executed.
    it->second(arg);
    return true;
}

bool Component::HasMessage(std::string_view name) const {
    return _messages.find(name) != _messages.end();
}

} // namespace engine
