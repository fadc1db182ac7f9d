/*
 * Checks and converts the JSON shapes that need more than a single type test: ranged integers,
 * number arrays, colours and object references. DecodeValue in the header picks the function by
 * field type. References are only queued here, since their targets may not exist yet.
 */
#include "engine/assets/FieldCodec.h"

namespace engine::detail {

bool DecodeInteger(const nlohmann::json& j, int64_t min, uint64_t max, int64_t& out, DecodeContext& ctx) {
    if (!j.is_number_integer()) return ctx.Expected("an integer", j);
    // Parsed non-negative integers arrive as unsigned, negative ones as signed. For a uint8_t
    // field (0 to 255), 300 fails here and -1 fails the minimum test below, while 1.0 is a float
    // and was already refused.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // The result travels in an int64_t, so even a uint64_t field accepts nothing above
        // 9223372036854775807.
        if (u > max || u > uint64_t(std::numeric_limits<int64_t>::max()))
            return ctx.Expected("an integer of at most " + std::to_string(max), j);
        out = int64_t(u);
        return true;
    }
    int64_t v = j.get<int64_t>();
    if (v < min) return ctx.Expected("an integer of at least " + std::to_string(min), j);
    // The sign is tested first because a negative value cast to uint64_t would wrap to a huge one
    // and be refused.
    if (v > 0 && uint64_t(v) > max) return ctx.Expected("an integer of at most " + std::to_string(max), j);
    out = v;
    return true;
}

namespace {
// The buffer must hold maxCount floats. Entries past the array's end keep the caller's preset,
// which is how a missing z stays 0 and a missing alpha stays 1.
bool NumberArray(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out, std::string_view what,
                 DecodeContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return ctx.Expected(what, j);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            DecodeContext::Scope at(ctx, i);
            return ctx.Expected("a number", j[i]);
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
} // namespace

bool DecodeVector2(const nlohmann::json& j, Vector2& out, DecodeContext& ctx) {
    float v[2];
    if (!NumberArray(j, 2, 2, v, "an array [x, y]", ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool DecodeVector3(const nlohmann::json& j, Vector3& out, DecodeContext& ctx) {
    float v[3] = {0, 0, 0};
    if (!NumberArray(j, 2, 3, v, "an array [x, y] or [x, y, z]", ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool DecodeColor(const nlohmann::json& j, Color& out, DecodeContext& ctx) {
    if (j.is_string()) {
        if (!Color::FromHex(j.get_ref<const std::string&>().c_str(), out))
            return ctx.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!NumberArray(j, 3, 4, v, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1", ctx))
        return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool DecodeRefPath(const nlohmann::json& j, std::string& path, bool& isNull, DecodeContext& ctx) {
    isNull = j.is_null();
    if (isNull) return true;
    // Exactly one key is allowed, so an extra key beside "ref" is an error rather than ignored.
    if (!j.is_object() || j.size() != 1 || !j.contains("ref"))
        return ctx.Expected("{\"ref\": \"path/inside/template\"} or null", j);
    const auto& r = j["ref"];
    if (!r.is_string()) {
        DecodeContext::Scope at(ctx, "ref");
        return ctx.Expected("a path string", r);
    }
    path = r.get<std::string>();
    return true;
}

void QueueRef(DecodeContext& ctx, std::string path, std::string wanted,
              std::function<bool(Transform*)> assign) {
    if (!ctx.refs) return; // only checking: the tree does not exist yet
    // File and pointer are copied now because the scopes will have unwound by the time the
    // reference is resolved.
    ctx.refs->push_back(
        {ctx.file(), ctx.jsonPath(), std::move(path), std::move(wanted), ctx.refRoot, std::move(assign)});
}

} // namespace engine::detail
