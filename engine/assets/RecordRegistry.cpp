/*
 * Keeps one FieldSet per C++ type in a map keyed by type_index, which registration fills and
 * record decoding looks up.
 */
#include "engine/assets/RecordRegistry.h"

#include <memory>
#include <unordered_map>

namespace engine {

namespace {
// Function-local so registration from static initialisers of other files is safe.
std::unordered_map<std::type_index, std::unique_ptr<FieldSet>>& Records() {
    static std::unordered_map<std::type_index, std::unique_ptr<FieldSet>> records;
    return records;
}
} // namespace

FieldSet& RecordRegistry::Add(std::type_index type, std::string name) {
    auto& slot = Records()[type];
    // A repeated registration empties the same FieldSet in place, so pointers that Find handed out
    // stay valid; the unique_ptr also keeps its address fixed when the map rehashes.
    if (!slot) slot = std::make_unique<FieldSet>();
    *slot = FieldSet{};
    slot->typeName = std::move(name);
    return *slot;
}

const FieldSet* RecordRegistry::Find(std::type_index type) {
    auto it = Records().find(type);
    return it == Records().end() ? nullptr : it->second.get();
}

namespace detail {
const FieldSet* FindRecordFields(std::type_index type) {
    return RecordRegistry::Find(type);
}
bool DecodeRecord(const FieldSet& fields, void* object, const nlohmann::json& j, DecodeContext& ctx) {
    return fields.Decode(object, j, ctx);
}
} // namespace detail

} // namespace engine
