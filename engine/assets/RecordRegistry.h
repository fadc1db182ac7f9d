#pragma once
// Plain structs that data assets and component fields are made of ("records"): a hit description, a row of
// a table. Register each once, one line per field, before loading anything that uses it:
//   RecordRegistry::Register<HitData>("HitData").Field("damage", &HitData::damage).Field("knock",
//   &HitData::knock);
// A record is written in JSON as an object of its fields; missing keys keep the struct's defaults.
// Registering a type again starts its field list over (so explicit and static registration may both run).
#include <string>
#include <typeindex>

#include "engine/assets/FieldSet.h"

namespace engine {

class RecordRegistry {
public:
    // `name` appears in error lines; defaults to the C++ type's short name.
    template <class T> static FieldBuilder<T> Register(std::string name = {}) {
        static_assert(std::is_default_constructible_v<T>, "records must be default constructible");
        return FieldBuilder<T>(Add(typeid(T), name.empty() ? ShortTypeName(typeid(T)) : std::move(name)));
    }
    template <class T> static const FieldSet* Find() { return Find(typeid(T)); }
    static const FieldSet* Find(std::type_index type);

private:
    static FieldSet& Add(std::type_index type, std::string name);
};

} // namespace engine
