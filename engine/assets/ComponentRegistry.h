#pragma once
// Components that templates can name, by type name, with their fields:
//   ComponentRegistry::Register<SpriteSpinner>("SpriteSpinner")
//       .Field("speed", &SpriteSpinner::speed)
//       .Field("tint", &SpriteSpinner::tint);
// Field kinds are listed in FieldCodec.h. Registering a name again with the same type starts its field list
// over; the same name for another type is a programmer bug (asserts).
//
// Which way to register:
//   * Engine and game code in static libraries: an explicit function per module, e.g.
//     `void RegisterRenderComponents()`, called from RegisterEngineComponents() (EngineComponents.h) or the
//     game's boot. This is the way to use: the linker drops unreferenced objects of a static library, and
//     their static initialisers with them, so self-registration there silently does nothing.
//   * Code linked as object files (an executable's own sources, tests): VAELORIA_REGISTER_COMPONENT below,
//     placed in the component's .cpp, registers before main().
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    FieldSet fields;
};

class ComponentRegistry {
public:
    template <class T> static FieldBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components go in the component registry");
        static_assert(std::is_default_constructible_v<T>,
                      "templates build components with their default constructor");
        ComponentType& t =
            Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
        return FieldBuilder<T>(t.fields);
    }

    // Null when no component has that name.
    static const ComponentType* Find(std::string_view name);
    // A new, unattached component of that type; null (and one log line) for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::vector<std::string> Names();

private:
    static ComponentType& Add(std::string name, std::type_index type,
                              std::function<std::unique_ptr<Component>()> create);
};

} // namespace engine

#define VAELORIA_CONCAT_INNER(a, b) a##b
#define VAELORIA_CONCAT(a, b) VAELORIA_CONCAT_INNER(a, b)
// Self-registration from a .cpp linked directly into the executable (see the header note):
//   VAELORIA_REGISTER_COMPONENT(SpriteSpinner, .Field("speed", &SpriteSpinner::speed))
#define VAELORIA_REGISTER_COMPONENT(Type, ...)                                                               \
    static const bool VAELORIA_CONCAT(vaeloriaRegistered_, __LINE__) =                                       \
        ((void)::engine::ComponentRegistry::Register<Type>(#Type) __VA_ARGS__, true)
