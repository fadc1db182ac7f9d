#pragma once
// State carried while JSON values are decoded into fields: the file and JSON pointer being read (for error
// lines), the first error, and — while a template is being built — the object references still to resolve.
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"

namespace engine {

class Transform;

// A {"ref": "body/hand"} field waiting for the whole tree to exist. `assign` gets the object found at `path`
// (relative to `root`) and returns false when it is not the wanted kind (e.g. lacks the component).
struct RefFixup {
    std::string file;
    std::string jsonPath;
    std::string path;
    std::string wanted; // "GameObject", "Transform" or a component type name, for the error line
    Transform* root = nullptr;
    std::function<bool(Transform*)> assign;
};

class DecodeContext {
public:
    DecodeContext(std::string file, AssetError& error) : _file(std::move(file)), _error(&error) {}

    const std::string& file() const { return _file; }
    const std::string& jsonPath() const { return _path; }
    bool failed() const { return _error->IsSet(); }

    // Records the first failure at the current JSON pointer; always returns false so decoders can
    // `return ctx.Fail(...)`.
    bool Fail(std::string message);
    // Fail("expected <what>, got <kind of j>").
    bool Expected(std::string_view what, const nlohmann::json& got);

    // Descends into an object key or array index for the lifetime of the scope.
    class Scope {
    public:
        Scope(DecodeContext& ctx, std::string_view key);
        Scope(DecodeContext& ctx, size_t index);
        ~Scope() { _ctx._path.resize(_size); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DecodeContext& _ctx;
        size_t _size;
    };

    // While building objects: where {"ref": ...} fields queue themselves and what their paths are relative
    // to. Both null while a template is only being checked, or for data assets (refs then stay empty).
    std::vector<RefFixup>* refs = nullptr;
    Transform* refRoot = nullptr;

    // Starts from an explicit pointer (used when a value was taken from another place in the file).
    void SetLocation(std::string file, std::string jsonPath) {
        _file = std::move(file);
        _path = std::move(jsonPath);
    }

private:
    std::string _file;
    std::string _path;
    AssetError* _error;
};

// Short name of a JSON value's kind for error lines: "a string", "an array", "null".
std::string JsonKindName(const nlohmann::json& j);

} // namespace engine
