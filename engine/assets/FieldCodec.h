#pragma once
// How one JSON value becomes one C++ field. Every field kind templates and data assets accept:
//   bool, any integer type (JSON integers, range-checked), float, double (any JSON number),
//   std::string, Vector2 ([x, y]), Vector3 ([x, y] or [x, y, z]; z defaults to 0),
//   Color ("#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components 0..1),
//   enums (an integer, or a name when EnumNames<E> has a table), std::vector<X>, std::map<std::string, X>,
//   records (structs registered with RecordRegistry), and Ref<GameObject> / Ref<Transform> / Ref<Component
//   type> written {"ref": "body/hand"} (or null) and resolved after a template's whole tree is built.
// A failed decode records one error (file, JSON pointer, expectation) in the DecodeContext and returns false.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/DecodeContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class FieldSet;

// Name table of an enum, shared by every field of that type. Set once at registration.
template <class E> class EnumNames {
public:
    static void Set(std::initializer_list<std::pair<const char*, E>> names) {
        Table().clear();
        for (auto& [name, value] : names)
            Table().emplace_back(name, value);
    }
    static const std::vector<std::pair<std::string, E>>& Get() { return Table(); }

private:
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
};

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class U> struct IsRef<Ref<U>> : std::true_type {};

bool DecodeInteger(const nlohmann::json& j, int64_t min, uint64_t max, int64_t& out, DecodeContext& ctx);
bool DecodeVector2(const nlohmann::json& j, Vector2& out, DecodeContext& ctx);
bool DecodeVector3(const nlohmann::json& j, Vector3& out, DecodeContext& ctx);
bool DecodeColor(const nlohmann::json& j, Color& out, DecodeContext& ctx);
// Checks the {"ref": "path"} shape; true with an empty path for null.
bool DecodeRefPath(const nlohmann::json& j, std::string& path, bool& isNull, DecodeContext& ctx);
void QueueRef(DecodeContext& ctx, std::string path, std::string wanted,
              std::function<bool(Transform*)> assign);
// Record lookup lives in RecordRegistry; declared here so codecs need not see it.
const FieldSet* FindRecordFields(std::type_index type);
bool DecodeRecord(const FieldSet& fields, void* object, const nlohmann::json& j, DecodeContext& ctx);
} // namespace detail

template <class T> bool DecodeValue(const nlohmann::json& j, T& out, DecodeContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.Expected("true or false", j);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_string()) {
            for (auto& [name, value] : EnumNames<T>::Get())
                if (name == j.get_ref<const std::string&>()) {
                    out = value;
                    return true;
                }
            std::string names;
            for (auto& [name, value] : EnumNames<T>::Get())
                names += (names.empty() ? "" : ", ") + name;
            if (names.empty())
                return ctx.Expected("an integer (" + SimpleTypeName(typeid(T)) + " has no names)", j);
            return ctx.Expected("one of " + names + " or an integer", j);
        }
        using U = std::underlying_type_t<T>;
        int64_t v = 0;
        if (!detail::DecodeInteger(j, int64_t(std::numeric_limits<U>::min()),
                                   uint64_t(std::numeric_limits<U>::max()), v, ctx))
            return false;
        out = T(U(v));
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        int64_t v = 0;
        if (!detail::DecodeInteger(j, int64_t(std::numeric_limits<T>::min()),
                                   uint64_t(std::numeric_limits<T>::max()), v, ctx))
            return false;
        out = T(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return ctx.Expected("a number", j);
        out = j.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return ctx.Expected("a string", j);
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return detail::DecodeVector2(j, out, ctx);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return detail::DecodeVector3(j, out, ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::DecodeColor(j, out, ctx);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return ctx.Expected("an array", j);
        out.clear();
        out.resize(j.size()); // sized first: queued refs keep pointing at their element
        for (size_t i = 0; i < j.size(); ++i) {
            DecodeContext::Scope at(ctx, i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = false;
                if (!DecodeValue(j[i], b, ctx)) return false;
                out[i] = b;
            } else {
                if (!DecodeValue(j[i], out[i], ctx)) return false;
            }
        }
        return true;
    } else if constexpr (detail::IsStringMap<T>::value) {
        if (!j.is_object()) return ctx.Expected("an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            DecodeContext::Scope at(ctx, it.key());
            if (!DecodeValue(it.value(), out[it.key()], ctx)) return false;
        }
        return true;
    } else if constexpr (detail::IsRef<T>::value) {
        std::string path;
        bool isNull = false;
        if (!detail::DecodeRefPath(j, path, isNull, ctx)) return false;
        out.Reset();
        if (isNull) return true;
        using U = std::remove_pointer_t<decltype(out.Get())>;
        T* target = &out;
        if constexpr (std::is_same_v<U, GameObject>) {
            detail::QueueRef(ctx, std::move(path), "GameObject", [target](Transform* t) {
                *target = &t->gameObject();
                return true;
            });
        } else if constexpr (std::is_same_v<U, Transform>) {
            detail::QueueRef(ctx, std::move(path), "Transform", [target](Transform* t) {
                *target = t;
                return true;
            });
        } else {
            static_assert(std::is_base_of_v<Component, U>,
                          "Ref fields point at a GameObject, Transform or Component");
            detail::QueueRef(ctx, std::move(path), SimpleTypeName(typeid(U)), [target](Transform* t) {
                U* c = t->gameObject().GetComponent<U>();
                *target = c;
                return c != nullptr;
            });
        }
        return true;
    } else {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                      "unsupported field type: register it with RecordRegistry or use a supported kind");
        const FieldSet* fields = detail::FindRecordFields(typeid(T));
        if (!fields)
            return ctx.Fail("record type " + SimpleTypeName(typeid(T)) +
                            " is not registered with RecordRegistry");
        return detail::DecodeRecord(*fields, &out, j, ctx);
    }
}

} // namespace engine
