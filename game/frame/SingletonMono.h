#pragma once
// Managers are reached through T::I(): the live component if there is one (found again after its scene is
// gone), else a bare one on a new object named "[@" + type name + "]". I() never returns null.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"

namespace vaeloria {

template <class T> class SingletonMono : public engine::Component {
public:
    static T* I() {
        T* live = _singleton.Get();
        if (!live || live->IsDestroyRequested()) {
            live = engine::FindObjectOfType<T>();
            if (!live) {
                auto* go = engine::GameObject::Create("[@" + engine::TypeNameOf<T>() + "]");
                live = go->template AddComponent<T>();
            }
            _singleton = live;
        }
        return live;
    }
    // The manager I() last found, or null; never creates one (for watchers that must not conjure a manager).
    static T* Live() {
        T* live = _singleton.Get();
        return live && !live->IsDestroyRequested() ? live : nullptr;
    }
    // Declared for completeness of the pattern; the game does not call them.
    static bool IsInstanceValid() { return bool(_singleton); }
    static void Reset() { _singleton.Reset(); }

private:
    static inline engine::Ref<T> _singleton;
};

// A singleton that registers itself when created: the first instance wins, a second leaves it in place.
template <class T> class ManualSingletonMono : public engine::Component {
public:
    static T* I() { return _instance.Get(); }
    static void SetI(T* value) { _instance = value; }

    ManualSingletonMono() = default;
    void Awake() override {
        if (!_instance) _instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }
    // Renames the object after the type.
    void Reset() { gameObject().name = engine::TypeNameOf<T>(); }

private:
    static inline engine::Ref<T> _instance;
};

// The same idea for plain classes.
template <class T> class Singleton {
public:
    static T& I() {
        static T instance;
        return instance;
    }
};

} // namespace vaeloria
