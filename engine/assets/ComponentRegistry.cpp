/*
 * Keeps one process-wide table, sorted by name, of component factories and their field lists.
 * Register<T>() in the header goes through Add and then fills the returned entry's FieldSet with a
 * builder; Find and Create read the same table afterwards. Access is not synchronised, so
 * registration must not overlap with lookups on another thread.
 */
#include "engine/assets/ComponentRegistry.h"

#include <cassert>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Function-local so registration from static initialisers is safe; unique_ptr keeps entries in place for
// the templates that point at them.
std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types;
    return types;
}
} // namespace

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> create) {
    auto& slot = Types()[name];
    if (slot) {
        assert(slot->type == type && "two component types registered under one name");
        if (slot->type != type) Log::Error("[Components] '" + name + "' registered again for another type");
        // The entry is overwritten in place, so pointers from an earlier Find stay valid. The
        // field list restarts empty because the caller's builder declares every field again.
        slot->create = std::move(create);
        slot->type = type;
        slot->fields = FieldSet{};
    } else {
        slot = std::make_unique<ComponentType>(ComponentType{name, type, std::move(create), FieldSet{}});
    }
    // Last use of name: a new entry has already taken its own copy above.
    slot->fields.typeName = std::move(name);
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const ComponentType* t = Find(name);
    if (!t) {
        Log::Error("[Components] unknown component type '" + std::string(name) + "'");
        return nullptr;
    }
    return t->create();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, t] : Types())
        out.push_back(name);
    return out;
}

} // namespace engine
