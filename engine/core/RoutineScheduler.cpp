#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    std::vector<uint32_t> order;
    order.swap(_order);
    for (uint32_t slot : order)
        Release(slot);
}

uint32_t RoutineScheduler::NewSlot() {
    if (_free.empty()) {
        _slots.push_back(std::make_unique<RoutineEntry>());
        return uint32_t(_slots.size() - 1);
    }
    uint32_t slot = _free.back();
    _free.pop_back();
    return slot;
}

void RoutineScheduler::Release(uint32_t slot) {
    RoutineEntry& e = *_slots[slot];
    if (e.root) e.root.destroy();         // destroys the locals and any awaited child routine
    std::string name = std::move(e.name); // keeps its buffer
    name.clear();
    uint32_t generation = e.generation + 1;
    e = RoutineEntry{};
    e.generation = generation == 0 ? 1 : generation;
    e.name = std::move(name);
    _free.push_back(slot);
}

RoutineScheduler& RoutineScheduler::Current() {
    return Engine::Current().Routines();
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner, std::string name) {
    if (!routine.Valid() || routine.Done()) return {};
    const uint32_t slot = NewSlot();
    RoutineEntry* entry = _slots[slot].get();
    entry->owner = owner;
    entry->name = std::move(name);
    entry->root = routine.Release();
    entry->resume = entry->root;
    _order.push_back(slot);
    const RoutineHandle handle{slot, entry->generation};
    Resume(*entry);
    if (!_walking && !_running) Reclaim();
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    RoutineEntry* previous = _running;
    _running = &entry;
    std::coroutine_handle<> h = std::exchange(entry.resume, {});
    entry.wait = {};
    h.resume();
    _running = previous;
    if (entry.root.done()) entry.finished = true;
}

bool RoutineScheduler::IsDue(const RoutineEntry& e) const {
    if (Time::frameCount < e.wait.frame) return false;
    switch (e.wait.kind) {
    case WaitCondition::NONE:
    case WaitCondition::FRAMES:
        return true;
    case WaitCondition::SECONDS:
        return Time::timeAsDouble + Time::EPSILON >= e.wait.time;
    case WaitCondition::UNTIL:
        return !e.wait.predicate || e.wait.predicate();
    case WaitCondition::ROUTINE:
        return !IsRunning(e.wait.routine);
    }
    return true;
}

void RoutineScheduler::Tick() {
    _walking = true;
    size_t count = _order.size(); // routines started during the walk wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = _slots[_order[i]].get();
        if (e->stopped || e->finished || !e->resume) continue;
        if (IsDue(*e)) Resume(*e);
    }
    _walking = false;
    Reclaim();
}

bool RoutineScheduler::IsDead(const RoutineEntry& e) const {
    if (!(e.stopped || e.finished)) return false;
    // Only the innermost running entry is tracked; entries further up the stack are resumed ones too, but
    // their frames are suspended in a resume() call and must not be destroyed. They never are: an entry that
    // is mid-resume has `resume` cleared and is not yet finished, so it is skipped (below). A stopped routine
    // still inside resume() (it stopped itself, or a routine it started did) is reclaimed once it suspends:
    // it then has a resume point again, or it finished.
    if (&e == _running) return false;
    if (e.stopped && !e.finished && !e.resume) return false;
    return true;
}

void RoutineScheduler::Reclaim() {
    // Destroying a frame may stop routines (a destructor's doing) and so ask for another reclaim: those wait
    // for the next one, the scratch list is in use.
    if (_reclaiming) return;
    _doomed.clear();
    for (uint32_t slot : _order)
        if (IsDead(*_slots[slot])) _doomed.push_back(slot);
    if (_doomed.empty()) return;
    std::erase_if(_order, [this](uint32_t slot) { return IsDead(*_slots[slot]); });
    _reclaiming = true;
    for (size_t i = 0; i < _doomed.size(); ++i)
        Release(_doomed[i]);
    _doomed.clear();
    _reclaiming = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.generation == 0 || handle.slot >= _slots.size()) return;
    RoutineEntry& e = *_slots[handle.slot];
    if (e.generation != handle.generation) return;
    e.stopped = true;
    if (!_walking && !_running) Reclaim();
}

void RoutineScheduler::Stop(ObjectId owner, std::string_view name) {
    for (uint32_t slot : _order)
        if (RoutineEntry& e = *_slots[slot]; e.owner == owner && e.name == name) e.stopped = true;
    if (!_walking && !_running) Reclaim();
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (uint32_t slot : _order)
        if (RoutineEntry& e = *_slots[slot]; e.owner == owner) e.stopped = true;
    if (!_walking && !_running) Reclaim();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.generation == 0 || handle.slot >= _slots.size()) return false;
    const RoutineEntry& e = *_slots[handle.slot];
    return e.generation == handle.generation && !e.stopped && !e.finished;
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (uint32_t slot : _order)
        if (const RoutineEntry& e = *_slots[slot]; !e.stopped && !e.finished) ++n;
    return n;
}

} // namespace engine
