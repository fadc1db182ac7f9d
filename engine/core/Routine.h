#pragma once
// Resumable routines on C++20 coroutines. A function returning `Routine` may `co_await`:
//   WaitFrames(n)        resume n frames later (n = 1: next frame)
//   WaitSeconds(s)       resume at the first frame whose game time is >= now + s
//   WaitUntil(pred)      resume at the first frame pred() is true (checked once per frame)
//   SomeRoutine()        run another routine to its end, then continue (same frame it ends)
//   WaitRoutine(handle)  wait for a routine started elsewhere to end
// Routines are started on a component (Component::StartCoroutine), run at once up to their first wait, and
// are resumed by the engine in the routine phase of the frame. They stop with their object (deactivated or
// destroyed), by handle, or by name.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace engine {

struct RoutineEntry;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation; // the awaiting parent, if any
        // Frames come from the routine frame lists (RoutineFrames.h), not the heap.
        static void* operator new(std::size_t size) { return routine_frames::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { routine_frames::Free(p, size); }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); } // no exceptions cross the frame loop
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool Valid() const { return bool(_h); }
    bool Done() const { return !_h || _h.done(); }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a routine runs it as a child of the current one.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() noexcept {}

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

// Identifies a started routine: its slot in the scheduler and the slot's generation when it started, so a
// handle resolves in O(1) and reads as not running once the routine ended or was stopped, even after the
// slot is reused. Generation 0 is "no routine".
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for. Set by the awaiters below through the running entry.
struct WaitCondition {
    enum Kind { NONE, FRAMES, SECONDS, UNTIL, ROUTINE } kind = NONE;
    int64_t frame = 0;
    double time = 0.0;
    std::function<bool()> predicate;
    RoutineHandle routine;
};

namespace detail {
// Records what the running routine waits for and which coroutine frame to resume. Asserts outside a routine.
void Suspend(std::coroutine_handle<> h, WaitCondition condition);
} // namespace detail

struct WaitFrames {
    int frames = 1;
    explicit WaitFrames(int n = 1) : frames(n) {}
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; } // even 0 s waits for the next frame, as a yield would
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitRoutine {
    RoutineHandle handle;
    explicit WaitRoutine(RoutineHandle h) : handle(h) {}
    bool await_ready() const { return !handle.IsRunning(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

} // namespace engine
