#pragma once
// Components that templates can name, by type name, with their fields. A component declares its fields
// beside its own type, in its own .h/.cpp pair:
//   class SpriteSpinner : public Component {
//   public:
//       float speed = 1;
//       static void DeclareFields(FieldBuilder<SpriteSpinner>& fields); // .Field("speed",
//       &SpriteSpinner::speed)
//   };
// and its module's registration function (e.g. `RegisterRenderComponents()`, called once at boot from the
// program's set-up) names the type: `ComponentRegistry::Register<SpriteSpinner>();`. The registered name is
// TypeNameOf<T>() ("SpriteSpinner"), the same name Component::TypeName() reports: one source, no strings to
// drift. Field kinds are listed in FieldCodec.h. Registering a type again starts its field list over.
//
// Why explicit module functions: the linker drops unreferenced objects of a static library, and their static
// initialisers with them, so self-registration there silently does nothing. Code linked as object files (an
// executable's own sources, tests) may use VAELORIA_REGISTER_COMPONENT below, which registers before main().
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace engine {

// True when T has `static void DeclareFields(FieldBuilder<T>&)` of its own.
template <class T>
concept DeclaresFields = requires(FieldBuilder<T>& builder) {
    T::DeclareFields(builder);
};

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    FieldSet fields;
};

class ComponentRegistry {
public:
    // Registers T under TypeNameOf<T>() and runs T::DeclareFields when T declares its own (a base class's
    // DeclareFields takes another builder type and is not picked up). Returns the builder for more fields.
    template <class T> static FieldBuilder<T> Register() {
        static_assert(std::is_base_of_v<Component, T>, "only components go in the component registry");
        static_assert(std::is_default_constructible_v<T>,
                      "templates build components with their default constructor");
        ComponentType& t =
            Add(TypeNameOf<T>(), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
        FieldBuilder<T> builder(t.fields);
        if constexpr (DeclaresFields<T>) T::DeclareFields(builder);
        return builder;
    }
    // Older spelling with the name written out: it must be the type's own name (asserts otherwise).
    template <class T> static FieldBuilder<T> Register(std::string_view name) {
        assert(name == TypeNameOf<T>() && "a component registers under its own type name");
        return Register<T>();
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
        ((void)::engine::ComponentRegistry::Register<Type>() __VA_ARGS__, true)
