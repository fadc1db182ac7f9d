#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
    for (RoutineEntry* e : _spare)
        delete e;
}

void RoutineScheduler::Clear() {
    std::vector<RoutineEntry*> entries;
    entries.swap(_entries);
    for (RoutineEntry* e : entries) {
        if (e->root) e->root.destroy();
        delete e;
    }
}

RoutineEntry* RoutineScheduler::NewEntry() {
    if (_spare.empty()) return new RoutineEntry;
    RoutineEntry* e = _spare.back();
    _spare.pop_back();
    std::string name = std::move(e->name); // keeps its buffer
    name.clear();
    *e = RoutineEntry{};
    e->name = std::move(name);
    return e;
}

RoutineScheduler& RoutineScheduler::Current() {
    return Engine::Current().Routines();
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner, std::string name) {
    if (!routine.Valid() || routine.Done()) return {};
    RoutineEntry* entry = NewEntry();
    entry->id = _nextId++;
    if (_nextId == 0) _nextId = 1;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->root = routine.Release();
    entry->resume = entry->root;
    _entries.push_back(entry);
    Resume(*entry);
    RoutineHandle handle{entry->id};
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
        return !IsRunning(e.wait.routineId);
    }
    return true;
}

void RoutineScheduler::Tick() {
    _walking = true;
    size_t count = _entries.size(); // routines started during the walk wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = _entries[i];
        if (e->stopped || e->finished || !e->resume) continue;
        if (IsDue(*e)) Resume(*e);
    }
    _walking = false;
    Reclaim();
}

static bool IsExecuting(const RoutineEntry* e, const RoutineEntry* running) {
    // Only the innermost running entry is tracked; entries further up the stack are resumed ones too,
    // but their frames are suspended in a resume() call and must not be destroyed. They never are: an entry
    // that is mid-resume has `resume` cleared and is not yet finished, so Reclaim skips it (see below).
    return e == running;
}

void RoutineScheduler::Reclaim() {
    auto dead = [this](RoutineEntry* e) {
        if (!(e->stopped || e->finished)) return false;
        // A stopped routine still inside resume() (it stopped itself, or a routine it started did) is
        // reclaimed once it suspends: it then has a resume point again, or it finished.
        if (IsExecuting(e, _running)) return false;
        if (e->stopped && !e->finished && !e->resume) return false;
        return true;
    };
    // Destroying a frame may stop routines (a destructor's doing) and so ask for another reclaim: those wait
    // for the next one, the scratch list is in use.
    if (_reclaiming) return;
    _doomed.clear();
    for (RoutineEntry* e : _entries)
        if (dead(e)) _doomed.push_back(e);
    if (_doomed.empty()) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), dead), _entries.end());
    _reclaiming = true;
    for (size_t i = 0; i < _doomed.size(); ++i) {
        RoutineEntry* e = _doomed[i];
        if (e->root) e->root.destroy(); // destroys the locals and any awaited child routine
        e->root = {};
        e->wait = {};
        _spare.push_back(e);
    }
    _doomed.clear();
    _reclaiming = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (RoutineEntry* e : _entries)
        if (e->id == handle.id) e->stopped = true;
    if (!_walking && !_running) Reclaim();
}

void RoutineScheduler::Stop(ObjectId owner, std::string_view name) {
    for (RoutineEntry* e : _entries)
        if (e->owner == owner && e->name == name) e->stopped = true;
    if (!_walking && !_running) Reclaim();
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (RoutineEntry* e : _entries)
        if (e->owner == owner) e->stopped = true;
    if (!_walking && !_running) Reclaim();
}

bool RoutineScheduler::IsRunning(uint32_t id) const {
    for (const RoutineEntry* e : _entries)
        if (e->id == id) return !e->stopped && !e->finished;
    return false;
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (const RoutineEntry* e : _entries)
        if (!e->stopped && !e->finished) ++n;
    return n;
}

} // namespace engine
