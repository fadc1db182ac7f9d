/*
 * Looks up a type's declared fields by name and walks a JSON object key by key, either decoding or
 * only checking. Decode and Check differ only in the object pointer they hand to Walk: null
 * selects each field's scratch check and leaves the Deserialize hook out.
 */
#include "engine/assets/FieldSet.h"

namespace engine {

const FieldInfo* FieldSet::Find(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

std::string FieldSet::FieldNames() const {
    std::string out;
    for (const auto& f : fields)
        out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "(none)" : out;
}

namespace {
bool Walk(const FieldSet& set, void* object, const nlohmann::json& j, DecodeContext& ctx) {
    if (!j.is_object()) return ctx.Expected("an object of " + set.typeName + " fields", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        DecodeContext::Scope at(ctx, it.key());
        const FieldInfo* f = set.Find(it.key());
        if (!f) {
            if (set.deserialize) continue; // the hook reads keys of its own
            return ctx.Fail("unknown field \"" + it.key() + "\" of " + set.typeName + " (expected one of " +
                            set.FieldNames() + ")");
        }
        // Stops at the first bad value, so fields decoded before it keep their new values in the
        // object.
        if (!(object ? f->decode(object, it.value(), ctx) : f->check(it.value(), ctx))) return false;
    }
    if (object && set.deserialize && !set.deserialize(object, j, ctx)) {
        if (!ctx.failed()) ctx.Fail("fields refused by the Deserialize hook of " + set.typeName);
        return false;
    }
    // Catches an error that a hook recorded in ctx while still returning true.
    return !ctx.failed();
}
} // namespace

bool FieldSet::Decode(void* object, const nlohmann::json& j, DecodeContext& ctx) const {
    return Walk(*this, object, j, ctx);
}

bool FieldSet::Check(const nlohmann::json& j, DecodeContext& ctx) const {
    return Walk(*this, nullptr, j, ctx);
}

} // namespace engine
