#pragma once
// Plain structs that data assets and component fields are made of ("records"): a hit description, a row of
// a table. A record declares its fields beside its type, as components do (ComponentRegistry.h):
//   struct HitData { int damage = 0; static void DeclareFields(FieldBuilder<HitData>& f); };
// and its module registers it once, before loading anything that uses it:
// RecordRegistry::Register<HitData>(). Fields may also be chained on the returned builder. Its name in error
// lines is TypeNameOf<T>(). A record is written in JSON as an object of its fields; missing keys keep the
// struct's defaults. Registering a type again starts its field list over (so explicit and static registration
// may both run).
#include <cassert>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/FieldSet.h"
#include "engine/core/TypeName.h"

namespace engine {

class RecordRegistry {
public:
    template <class T> static FieldBuilder<T> Register() {
        static_assert(std::is_default_constructible_v<T>, "records must be default constructible");
        FieldBuilder<T> builder(Add(typeid(T), TypeNameOf<T>()));
        if constexpr (requires { T::DeclareFields(builder); }) T::DeclareFields(builder);
        return builder;
    }
    // Older spelling with the name written out: it must be the type's own name (asserts otherwise).
    template <class T> static FieldBuilder<T> Register(std::string_view name) {
        assert(name == TypeNameOf<T>() && "a record registers under its own type name");
        return Register<T>();
    }
    template <class T> static const FieldSet* Find() { return Find(typeid(T)); }
    static const FieldSet* Find(std::type_index type);

private:
    static FieldSet& Add(std::type_index type, std::string name);
};

} // namespace engine
