#pragma once
// Owns every started routine and resumes them once per frame, in start order.
// Walk safety: routines started during the walk wait for the next frame; stopped ones are marked and
// reclaimed after the walk, so a routine may stop itself or others at any time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

struct RoutineEntry {
    uint32_t id = 0;
    ObjectId owner;                 // the component that started it; none for engine-level routines
    std::string name;               // empty unless started by name
    Routine::Handle root;           // the outermost frame, owned here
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
    bool IsRunning(uint32_t id) const;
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
    void Reclaim();

    RoutineEntry* NewEntry();

    std::vector<RoutineEntry*> _entries;
    // Reclaimed entries for the next Start, and Reclaim's scratch: starting and ending routines reuse them.
    std::vector<RoutineEntry*> _spare;
    std::vector<RoutineEntry*> _doomed;
    RoutineEntry* _running = nullptr;
    uint32_t _nextId = 1;
    bool _walking = false;
    bool _reclaiming = false;
};

} // namespace engine
