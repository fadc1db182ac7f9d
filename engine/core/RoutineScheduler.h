#pragma once
// Owns every started routine and resumes them once per frame, in start order.
// Walk safety: routines started during the walk wait for the next frame; stopped ones are marked and
// reclaimed after the walk, so a routine may stop itself or others at any time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

struct RoutineEntry {
    uint32_t generation = 1; // of the slot: bumped when the entry is reclaimed, so old handles go stale
    ObjectId owner;          // the component that started it; none for engine-level routines
    std::string name;        // empty unless started by name
    Routine::Handle root;    // the outermost frame, owned here
    std::coroutine_handle<> resume; // innermost frame waiting to be resumed
    WaitCondition wait;
    bool stopped = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` and runs it up to its first wait. Returns a handle that reads not-running if it
    // already finished.
    RoutineHandle Start(Routine routine, ObjectId owner = {}, std::string name = {});
    void Stop(RoutineHandle handle);
    // Stops the routines of `owner` started with `name`.
    void Stop(ObjectId owner, std::string_view name);
    void StopAll(ObjectId owner);
    // O(1): the handle's slot still holds the routine it was given for, and it has not ended.
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;
    // Destroys every routine at once (engine shutdown).
    void Clear();

    // Resumes every routine whose wait is over. Called once per frame by the engine.
    void Tick();

    // The scheduler of the current engine, for the awaiters.
    static RoutineScheduler& Current();
    RoutineEntry* running() { return _running; }

private:
    void Resume(RoutineEntry& entry);
    bool IsDue(const RoutineEntry& entry) const;
    bool IsDead(const RoutineEntry& entry) const;
    void Reclaim();
    // Empties the entry of `slot`, bumps its generation and hands the slot back for the next Start.
    void Release(uint32_t slot);

    uint32_t NewSlot();

    // Entries by slot; a slot keeps its entry (and the entry its name buffer) for reuse, so starting and
    // ending routines allocate nothing once warm. unique_ptr keeps an entry in place while it is resumed.
    std::vector<std::unique_ptr<RoutineEntry>> _slots;
    std::vector<uint32_t> _order;  // slots of live entries, in start order: the order of Tick
    std::vector<uint32_t> _free;   // reclaimed slots
    std::vector<uint32_t> _doomed; // Reclaim's scratch
    RoutineEntry* _running = nullptr;
    bool _walking = false;
    bool _reclaiming = false;
};

} // namespace engine
