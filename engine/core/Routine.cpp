/*
 * Connects coroutine suspension to the scheduler. Each awaiter fills in a WaitCondition and hands
 * it to detail::Suspend, which stores it in the running entry with the coroutine to resume. An
 * awaited child routine has no entry of its own: control passes directly from parent to child and
 * back when the child finishes.
 */
#include "engine/core/Routine.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // A finished child hands control straight back to the routine that awaited it.
    if (auto c = h.promise().continuation) return c;
    // With no parent waiting, control returns to whoever resumed the routine.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    // The child is still suspended at its start; returning its handle runs it now, and the stored
    // parent is what FinalAwaiter resumes.
    _h.promise().continuation = parent;
    return _h;
}

bool RoutineHandle::IsRunning() const {
    return generation != 0 && RoutineScheduler::Current().IsRunning(*this);
}

namespace detail {
void Suspend(std::coroutine_handle<> h, WaitCondition condition) {
    RoutineEntry* entry = RoutineScheduler::Current().running();
    if (!entry) {
        // A routine awaited outside StartCoroutine: nothing will ever resume it.
        Log::Error("[Routine] a routine waited without being started on a component; it will not resume");
        return;
    }
    // Inside nested routines this is the innermost one, so resuming goes straight to the child
    // that waited.
    entry->resume = h;
    entry->wait = std::move(condition);
}
} // namespace detail

void WaitFrames::await_suspend(std::coroutine_handle<> h) {
    WaitCondition c;
    c.kind = WaitCondition::FRAMES;
    c.frame = Time::frameCount + frames;
    detail::Suspend(h, std::move(c));
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) {
    WaitCondition c;
    c.kind = WaitCondition::SECONDS;
    c.time = Time::timeAsDouble + double(seconds);
    c.frame = Time::frameCount + 1; // never the same frame
    detail::Suspend(h, std::move(c));
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) {
    WaitCondition c;
    c.kind = WaitCondition::UNTIL;
    c.predicate = std::move(predicate);
    // await_ready has already tested the predicate in this frame.
    c.frame = Time::frameCount + 1;
    detail::Suspend(h, std::move(c));
}

void WaitRoutine::await_suspend(std::coroutine_handle<> h) {
    WaitCondition c;
    c.kind = WaitCondition::ROUTINE;
    c.routine = handle;
    c.frame = Time::frameCount + 1;
    detail::Suspend(h, std::move(c));
}

} // namespace engine
