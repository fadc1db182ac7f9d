/*
 * Gives each live Object a numbered slot and resolves ids through it. Construction takes a freed
 * slot if there is one; destruction clears the slot and raises its generation. If slot 3 is
 * reused, the old id {3, 1} no longer matches the new {3, 2} and resolves to null. Destroy only
 * passes the request to the engine.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Slot 0 is reserved so that a zero id never resolves.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> list;
    return list;
}
} // namespace

Object::Object() {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.push_back({});
    }
    slots[index].object = this;
    _id = {index, slots[index].generation};
}

// Runs after the derived destructors, so ids still resolve to this object while those execute.
Object::~Object() {
    auto& slots = Slots();
    Slot& slot = slots[_id.index];
    slot.object = nullptr;
    ++slot.generation; // every handle to the old generation now reads null
    if (slot.generation == 0) slot.generation = 1;
    FreeList().push_back(_id.index);
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    Engine::Current().RequestDestroy(object, delay);
}

} // namespace engine
