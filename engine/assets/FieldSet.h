#pragma once
// The named fields of one registered type (a component or a record), and the builder that registration
// code chains: `.Field("speed", &SpriteSpinner::speed).Field("tint", &SpriteSpinner::tint)`.
//
// JSON "fields" objects are decoded key by key; keys left out keep the defaults of the C++ type (defaults
// live in definitions). An unknown key is an error, unless the type has a Deserialize hook, which then
// receives the whole object after the declared fields are set and may read any extra keys itself.
#include <cassert>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/DecodeContext.h"
#include "engine/assets/FieldCodec.h"

namespace engine {

struct FieldInfo {
    std::string name;
    // Decodes into the field of `object` (a pointer to the registered type).
    std::function<bool(void* object, const nlohmann::json&, DecodeContext&)> decode;
    // Decodes into a scratch value: checks a template before any object exists.
    std::function<bool(const nlohmann::json&, DecodeContext&)> check;
};

class FieldSet {
public:
    std::string typeName;
    std::vector<FieldInfo> fields;
    // Raw-JSON hook (see the file note); null for most types.
    std::function<bool(void* object, const nlohmann::json& fields, DecodeContext&)> deserialize;

    const FieldInfo* Find(std::string_view name) const;
    // `j` must be an object; decodes every key into `object`. False (with the error in ctx) on the first
    // fault.
    bool Decode(void* object, const nlohmann::json& j, DecodeContext& ctx) const;
    // Same checks without an object. The Deserialize hook is not run (it needs an instance).
    bool Check(const nlohmann::json& j, DecodeContext& ctx) const;
    // "speed, tint" for error lines.
    std::string FieldNames() const;
};

template <class T> class FieldBuilder {
public:
    explicit FieldBuilder(FieldSet& set) : _set(&set) {}

    template <class M> FieldBuilder& Field(std::string name, M T::*member) {
        assert(!_set->Find(name) && "field registered twice");
        _set->fields.push_back({std::move(name),
                                [member](void* object, const nlohmann::json& j, DecodeContext& ctx) {
                                    return DecodeValue(j, static_cast<T*>(object)->*member, ctx);
                                },
                                [](const nlohmann::json& j, DecodeContext& ctx) {
                                    M scratch{};
                                    return DecodeValue(j, scratch, ctx);
                                }});
        return *this;
    }
    // A field declared by a base class of T (`&Renderer::sortingOrder` for a SpriteRenderer).
    template <class M, class B>
    requires(!std::is_same_v<B, T> && std::is_base_of_v<B, T>) FieldBuilder& Field(std::string name,
                                                                                   M B::*member) {
        return Field(std::move(name), static_cast<M T::*>(member));
    }
    template <class E, class B>
    requires(std::is_enum_v<E> && !std::is_same_v<B, T> && std::is_base_of_v<B, T>) FieldBuilder& Field(
        std::string name, E B::*member, std::initializer_list<std::pair<const char*, E>> names) {
        return Field(std::move(name), static_cast<E T::*>(member), names);
    }
    // An enum field that may also be written by name; the table is shared by every field of type E.
    template <class E>
    requires std::is_enum_v<E> FieldBuilder& Field(std::string name, E T::*member,
                                                   std::initializer_list<std::pair<const char*, E>> names) {
        EnumNames<E>::Set(names);
        return Field(std::move(name), member);
    }
    // Raw-JSON hook: `fn(object, fieldsObject, ctx)` runs after the declared fields; report faults with
    // ctx.Fail (inside a DecodeContext::Scope for the key) and return false. Accepts a lambda or
    // `&T::Deserialize` with signature `bool Deserialize(const nlohmann::json&, DecodeContext&)`.
    FieldBuilder& Deserialize(std::function<bool(T&, const nlohmann::json&, DecodeContext&)> fn) {
        _set->deserialize = [fn = std::move(fn)](void* object, const nlohmann::json& j, DecodeContext& ctx) {
            return fn(*static_cast<T*>(object), j, ctx);
        };
        return *this;
    }

private:
    FieldSet* _set;
};

} // namespace engine
