#pragma once
// A named node in a scene: a Transform, a tag, a layer, an active flag and components.
// Objects are owned by the engine; keep a Ref<GameObject> to one that may be destroyed.
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0; // 0..31, see Layers

    // Creates an active object in the active scene (or under `parent`, in its scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Only the engine makes game objects (Engine::CreateObject, through GameObject::Create): the key is its.
    class CreationKey {
        friend class Engine;
        CreationKey() = default;
    };
    GameObject(CreationKey, std::string name);
    ~GameObject() override;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const;

    // Adds a component; it wakes at once if the object is active (unless inside a LifecycleBatch).
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already built component (the component registry uses this).
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }

    // Calls the message handler `name` on every component of this object that has one.
    // Returns how many handled it.
    int SendMessage(std::string_view name, const MessageArg& arg = {});

    bool CompareTag(std::string_view t) const { return tag == t; }

    // Finds the first active object with this name (a path "a/b" is searched from the roots).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Moves a root object (and its tree) to the persistent scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Called by Transform when reparented.
    void OnParentChanged();

private:
    friend class Engine;
    friend class Scene;
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        for (Transform* child : _transform.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr; // the scene of the root; children follow their root
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _dying = false;      // inside Engine::DestroyNow
    size_t _destroyOrder = 0; // its place in the tree being destroyed, which is deleted in that order
};

// The engine's live objects in creation order, read as GameObject pointers (the engine owns them).
class ObjectList {
public:
    using Owned = std::vector<std::unique_ptr<GameObject>>;
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GameObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = GameObject* const*;
        using reference = GameObject*;
        iterator() = default;
        explicit iterator(Owned::const_iterator it) : _it(it) {}
        GameObject* operator*() const { return _it->get(); }
        iterator& operator++() {
            ++_it;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++_it;
            return old;
        }
        bool operator==(const iterator&) const = default;

    private:
        Owned::const_iterator _it;
    };
    explicit ObjectList(const Owned& owned) : _owned(&owned) {}
    iterator begin() const { return iterator(_owned->begin()); }
    iterator end() const { return iterator(_owned->end()); }
    size_t size() const { return _owned->size(); }
    bool empty() const { return _owned->empty(); }

private:
    const Owned* _owned;
};

// Every live object of every loaded scene, in creation order.
ObjectList AllGameObjects();

// Finds a component of type T on an active object of any loaded scene; null when there is none.
template <class T> T* FindObjectOfType() {
    for (GameObject* g : AllGameObjects())
        if (g->activeInHierarchy() && !g->IsDestroyRequested())
            if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (GameObject* g : AllGameObjects())
        if (g->activeInHierarchy() && !g->IsDestroyRequested())
            for (T* t : g->GetComponents<T>())
                out.push_back(t);
    return out;
}

} // namespace engine
