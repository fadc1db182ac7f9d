/*
 * Tracks where decoding stands in a JSON document and turns a failure into one readable error.
 * Scopes lengthen the pointer on the way down and cut it back on the way up, and Fail copies file
 * and pointer at the moment of the fault.
 */
#include "engine/assets/DecodeContext.h"

namespace engine {

std::string AssetError::ToString() const {
    return file + " at " + (jsonPath.empty() ? std::string("(whole file)") : jsonPath) + ": " + message;
}

bool DecodeContext::Fail(std::string message) {
    // Later failures are dropped, so an outer decoder that also fails cannot hide the precise
    // inner cause.
    if (!_error->IsSet()) {
        _error->file = _file;
        _error->jsonPath = _path;
        _error->message = std::move(message);
    }
    return false;
}

bool DecodeContext::Expected(std::string_view what, const nlohmann::json& got) {
    return Fail("expected " + std::string(what) + ", got " + JsonKindName(got));
}

// The length is saved before appending, so the destructor can cut the key off again: "/a" with key
// "b/c" becomes "/a/b~1c", then shrinks back to 2 characters.
DecodeContext::Scope::Scope(DecodeContext& ctx, std::string_view key) : _ctx(ctx), _size(ctx._path.size()) {
    // JSON pointer escaping: '~' -> "~0", '/' -> "~1".
    ctx._path += '/';
    for (char c : key) {
        if (c == '~')
            ctx._path += "~0";
        else if (c == '/')
            ctx._path += "~1";
        else
            ctx._path += c;
    }
}

DecodeContext::Scope::Scope(DecodeContext& ctx, size_t index) : _ctx(ctx), _size(ctx._path.size()) {
    ctx._path += '/';
    ctx._path += std::to_string(index);
}

std::string JsonKindName(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "the string " + j.dump();
    case nlohmann::json::value_t::boolean:
        return j.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "the number " + j.dump();
    default:
        return "an unsupported value";
    }
}

} // namespace engine
