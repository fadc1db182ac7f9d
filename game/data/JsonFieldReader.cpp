/*
 * Checks and converts single JSON fields, remembering just the first failure together with where
 * it happened. The typed readers fetch their value through Get, which yields null after an earlier
 * failure, so a caller can list many reads in a row and test ok() once. Those readers write their
 * output only after the value has passed, so a failed read leaves it as it was.
 */
#include "game/data/JsonFieldReader.h"

#include <cstdint>

namespace vaeloria {

namespace {
// What a value of this kind is called in a message.
const char* KindName(const nlohmann::json& v) {
    if (v.is_number()) return "a number";
    if (v.is_boolean()) return "true or false";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}
// Expects a whole number: get<int64_t> would cut 2.9 to 2, so callers test is_number_integer
// first. Unsigned values are compared before any signed conversion, which could wrap a huge one to
// a negative.
bool FitsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
    int64_t i = v.get<int64_t>();
    return i >= INT32_MIN && i <= INT32_MAX;
}
bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
    // The library stores signed, unsigned and floating numbers as separate types, so comparing
    // type() alone would tell 1 from -1 or 1.5.
    if (a.is_number() || b.is_number()) return a.is_number() && b.is_number();
    return a.type() == b.type();
}
} // namespace

std::string JsonFieldReader::Path(const std::string& key) const {
    std::string p;
    for (const auto& s : _path)
        p += "/" + s;
    if (!key.empty()) p += "/" + key;
    return p.empty() ? "/" : p;
}

void JsonFieldReader::Fail(const std::string& key, const std::string& what) {
    if (_error.empty()) _error = Path(key) + ": " + what;
}

const nlohmann::json* JsonFieldReader::Get(const json& obj, const char* key) {
    if (!ok()) return nullptr;
    if (!obj.is_object()) {
        Fail("", "expected an object");
        return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
        Fail(key, "missing");
        return nullptr;
    }
    // Points into obj, so it stays valid only while the caller's document lives unchanged.
    return &*it;
}

void JsonFieldReader::Float(const json& obj, const char* key, float& out) {
    const json* v = Get(obj, key);
    if (!v) return;
    if (!v->is_number()) return Fail(key, "expected a number");
    out = v->get<float>();
}

void JsonFieldReader::Int(const json& obj, const char* key, int& out) {
    const json* v = Get(obj, key);
    if (!v) return;
    // A value written 5.0 is stored as floating point and is refused here, though Float would take
    // 5.
    if (!v->is_number_integer()) return Fail(key, "expected an integer");
    if (!FitsInt(*v)) return Fail(key, "expected an integer within the 32-bit range");
    out = v->get<int>();
}

void JsonFieldReader::Bool(const json& obj, const char* key, bool& out) {
    const json* v = Get(obj, key);
    if (!v) return;
    if (!v->is_boolean()) return Fail(key, "expected true or false");
    out = v->get<bool>();
}

void JsonFieldReader::String(const json& obj, const char* key, std::string& out) {
    const json* v = Get(obj, key);
    if (!v) return;
    if (!v->is_string()) return Fail(key, "expected a text");
    out = v->get<std::string>();
}

void JsonFieldReader::Vec3(const json& obj, const char* key, engine::Vector3& out) {
    const json* v = Get(obj, key);
    if (!v) return;
    // The size test must come before the indexing, since reading past the end of a const array is
    // undefined.
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        !(*v)[2].is_number())
        return Fail(key, "expected [x, y, z]");
    out = engine::Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
}

void JsonFieldReader::Color(const json& obj, const char* key, engine::Color& out) {
    const json* v = Get(obj, key);
    if (!v) return;
    // Parsed into a local, so a malformed text cannot leave the output half written.
    engine::Color c;
    if (!v->is_string() || !engine::Color::FromHex(v->get_ref<const std::string&>().c_str(), c))
        return Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = c;
}

void JsonFieldReader::MatchShape(const json& obj, const json& shape) {
    if (!ok()) return;
    if (!obj.is_object()) return Fail("", "expected an object");
    // Walks the shape, not the row, so extra fields in obj pass unnoticed, and nested arrays and
    // objects are compared by kind alone.
    for (auto it = shape.begin(); it != shape.end() && ok(); ++it) {
        auto found = obj.find(it.key());
        if (found == obj.end()) return Fail(it.key(), "missing");
        if (!SameKind(*found, it.value()))
            return Fail(it.key(), std::string("expected ") + KindName(it.value()));
        // Whole-number columns (ids, prices, rates) must not silently drop a fraction.
        if (it.value().is_number_integer() && !found->is_number_integer())
            return Fail(it.key(), "expected an integer");
        if (it.value().is_number_integer() && !FitsInt(*found))
            return Fail(it.key(), "expected an integer within the 32-bit range");
    }
}

} // namespace vaeloria
