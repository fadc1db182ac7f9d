/*
 * Keeps each object's active state and scene in step with its place in the hierarchy, and looks
 * objects up by name or tag. Creation and component attachment go through the current Engine,
 * which owns the objects and decides when components wake. Activation and reparenting both end in
 * RefreshActiveInHierarchy, which works from parent to child and delivers the resulting enables
 * and disables.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(CreationKey, std::string n) : name(std::move(n)), _transform(*this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

Scene* GameObject::scene() const {
    return _scene;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry must be in place before the engine is told: it reads the
    // object's active state through the component and may run Awake inside that call.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    Engine::Current().OnComponentAttached(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = _transform.parent();
    // Reads only the parent's cached flag, so a parent must be refreshed before its children. An
    // object with _activeSelf true under an inactive parent gets false.
    bool now = _activeSelf && (!p || p->gameObject()._activeInHierarchy);
    if (now != _activeInHierarchy) {
        // Stored before any handler runs, because WakeComponent checks this flag before enabling.
        _activeInHierarchy = now;
        Engine& engine = Engine::Current();
        // Walk by index: a handler may add components to this object.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (_activeInHierarchy != now) break; // a handler flipped us back; its own walk takes over
            if (!now) {
                // Disabling is never deferred: a live component hears it even inside a batch.
                engine.DeliverDisable(c);
                // Also reached for a component that was already disabled, where DeliverDisable
                // returns early.
                c->StopAllCoroutines(); // routines end with their object
            } else if (engine.InLifecycleBatch()) {
                engine.QueueWake(c); // wakes when the batch closes, after every field is set
            } else {
                engine.WakeComponent(c);
            }
        }
    }
    // Runs even when this object's own state did not change. The list is read again on each turn,
    // since handlers may alter it.
    for (size_t i = 0; i < _transform.children().size(); ++i)
        _transform.children()[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    Transform* root = _transform.root();
    Scene* s = root->gameObject()._scene;
    // Children always live in their root's scene. Recursion, not a work list: pooled effects change parent
    // all fight long and hierarchies are shallow.
    struct Walk {
        static void SetScene(Transform& t, Scene* s) {
            t.gameObject()._scene = s;
            for (Transform* c : t.children())
                SetScene(*c, s);
        }
    };
    Walk::SetScene(_transform, s);
    // Comes after the scene walk, so OnEnable and OnDisable handlers already see the new scene.
    RefreshActiveInHierarchy();
}

int GameObject::SendMessage(std::string_view messageName, const MessageArg& arg) {
    int handled = 0;
    for (size_t i = 0; i < _components.size(); ++i)
        if (_components[i]->ReceiveMessage(messageName, arg)) ++handled;
    return handled;
}

GameObject* GameObject::Find(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* g : AllGameObjects()) {
        if (!g->_activeInHierarchy || g->IsDestroyRequested()) continue;
        if (slash == std::string_view::npos) {
            if (g->name == path) return g;
        } else if (!g->_transform.parent() && g->name == first) {
            // For "a/b/c" the root must be named "a" and "b/c" is searched below it. If that
            // fails, the loop goes on to later roots of the same name.
            if (Transform* t = g->_transform.Find(path.substr(slash + 1));
                t && t->gameObject()._activeInHierarchy)
                return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (GameObject* g : AllGameObjects())
        if (g->_activeInHierarchy && !g->IsDestroyRequested() && g->tag == t) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (GameObject* g : AllGameObjects())
        if (g->_activeInHierarchy && !g->IsDestroyRequested() && g->tag == t) out.push_back(g);
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->_transform.root();
    if (root != &object->_transform)
        Log::Warning("[Scene] DontDestroyOnLoad applies to root objects; moving the root of " + object->name);
    // Set on the root first, because OnParentChanged reads the root's scene and copies it down the
    // tree.
    root->gameObject()._scene = &Engine::Current().Scenes().PersistentScene();
    root->gameObject().OnParentChanged();
}

ObjectList AllGameObjects() {
    // A view of the engine's own list, not a copy: creating or flushing objects during a walk can
    // invalidate its iterators.
    return Engine::Current().AllObjects();
}

} // namespace engine
