#pragma once
// Base of everything that can be destroyed (game objects and components), and the weak handle to it.
// Every live Object owns a slot {index, generation} in one registry; a handle resolves through the slot
// and reads null once the object is gone, so code never dereferences a dangling pointer.
#include <cassert>
#include <cstdint>

namespace engine {

struct ObjectId {
    uint32_t index = 0; // 0 is "no object"
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNone() const { return index == 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetInstanceId() const { return _id; }
    // True once Destroy was requested; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Destroys a game object (with its children) or a component at the end of this frame, or after
    // `delay` seconds of game time. Safe to call twice or with null.
    static void Destroy(Object* object, float delay = 0.0f);

    // Resolves an id; null when the object was destroyed. O(1).
    static Object* Resolve(ObjectId id);

protected:
    friend class Engine;
    bool _destroyRequested = false;

private:
    ObjectId _id;
};

// Weak handle. Reads null after the object is destroyed (at the end of the frame Destroy was called in).
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(object ? static_cast<const Object*>(object)->GetInstanceId() : ObjectId{}) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(_id)); }
    T* operator->() const {
        T* p = Get();
        assert(p && "stale or empty Ref used");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return _id == o._id; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { _id = {}; }
    ObjectId Id() const { return _id; }

private:
    ObjectId _id;
};

} // namespace engine
