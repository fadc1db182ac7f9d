#pragma once
// Reads authored JSON field by field and keeps the first problem with the JSON path of the field
// ("/atkData/2/endTime: expected a number"), so a bad data file is reported in one line that says where.
// After the first problem every further read does nothing; callers check ok() once at the end.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace vaeloria {

class JsonFieldReader {
public:
    using json = nlohmann::json;

    bool ok() const { return _error.empty(); }
    // "<path>: <what>", empty while ok.
    const std::string& error() const { return _error; }
    // Records a problem at the current path plus `key` (empty: the current path itself).
    void Fail(const std::string& key, const std::string& what);

    // Required fields of `obj` (which must be an object).
    void Float(const json& obj, const char* key, float& out);
    void Int(const json& obj, const char* key, int& out);
    void Bool(const json& obj, const char* key, bool& out);
    void String(const json& obj, const char* key, std::string& out);
    void Vec3(const json& obj, const char* key, engine::Vector3& out); // [x, y, z]
    void Color(const json& obj, const char* key, engine::Color& out);  // "#RRGGBB" or "#RRGGBBAA"
    template <class E> void Enum(const json& obj, const char* key, E& out) {
        int v = 0;
        Int(obj, key, v);
        if (ok()) out = E(v);
    }
    // Optional fields keep `out` when absent; a present field of the wrong type is still a problem.
    void FloatOr(const json& obj, const char* key, float& out) {
        if (Has(obj, key)) Float(obj, key, out);
    }
    void BoolOr(const json& obj, const char* key, bool& out) {
        if (Has(obj, key)) Bool(obj, key, out);
    }
    static bool Has(const json& obj, const char* key) { return obj.is_object() && obj.contains(key); }

    // A nested object: `read(const json& value)` runs with the path extended by `key`.
    template <class F> void Object(const json& obj, const char* key, F&& read) {
        const json* v = Get(obj, key);
        if (!v) return;
        if (!v->is_object()) return Fail(key, "expected an object");
        _path.push_back(key);
        read(*v);
        _path.pop_back();
    }
    // An array of objects: `read(const json& element, T& out)` for each, with the path extended by key/i.
    template <class T, class F> void Array(const json& obj, const char* key, std::vector<T>& out, F&& read) {
        const json* v = Get(obj, key);
        if (!v) return;
        if (!v->is_array()) return Fail(key, "expected an array");
        out.clear();
        out.reserve(v->size());
        _path.push_back(key);
        for (size_t i = 0; i < v->size() && ok(); ++i) {
            _path.push_back(std::to_string(i));
            if (!(*v)[i].is_object()) {
                Fail("", "expected an object");
            } else {
                out.emplace_back();
                read((*v)[i], out.back());
            }
            _path.pop_back();
        }
        _path.pop_back();
    }

    // Every field of `shape` must be present in `obj` with the same kind of value (number, text, true/false,
    // array, object). Used for table rows, whose shape is a default record written out as JSON.
    void MatchShape(const json& obj, const json& shape);

    // Extends the path for reads that the caller drives itself.
    void Push(std::string segment) { _path.push_back(std::move(segment)); }
    void Pop() { _path.pop_back(); }

private:
    const json* Get(const json& obj, const char* key); // null (and a problem) when missing or after a problem
    std::string Path(const std::string& key) const;

    std::vector<std::string> _path;
    std::string _error;
};

} // namespace vaeloria
