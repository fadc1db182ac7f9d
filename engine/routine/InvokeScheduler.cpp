/*
 * Keeps delayed and repeating calls by owner and name, and runs those that are due on each Tick.
 * Cancelling or finishing a call only sets a flag; entries leave the list at the end of Tick, so
 * the indices gathered at its start stay valid while they are used.
 */
#include "engine/routine/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void InvokeScheduler::Invoke(ObjectId owner, std::string name, float delay, std::function<void()> fn,
                             float repeatRate) {
    // A negative delay counts as zero, and the frame limit means even a zero delay waits for the
    // next frame.
    _entries.push_back({owner, std::move(name), Time::timeAsDouble + double(std::max(delay, 0.0f)),
                        Time::frameCount + 1, repeatRate, _order++, std::move(fn)});
}

void InvokeScheduler::Cancel(ObjectId owner, std::string_view name) {
    for (Entry& e : _entries)
        if (e.owner == owner && e.name == name) e.cancelled = true;
}

void InvokeScheduler::CancelAll(ObjectId owner) {
    for (Entry& e : _entries)
        if (e.owner == owner) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(ObjectId owner, std::string_view name) const {
    for (const Entry& e : _entries)
        if (!e.cancelled && !e.fired && e.owner == owner && e.name == name) return true;
    return false;
}

bool InvokeScheduler::IsInvoking(ObjectId owner) const {
    for (const Entry& e : _entries)
        if (!e.cancelled && !e.fired && e.owner == owner) return true;
    return false;
}

void InvokeScheduler::Tick() {
    if (_entries.empty()) return;
    // Collect due entries first: a call may invoke or cancel others, which then apply from the next frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!e.cancelled && !e.fired && Time::frameCount >= e.notBeforeFrame && Time::timeAsDouble + Time::EPSILON >= e.due)
            due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        const Entry &ea = _entries[a], &eb = _entries[b];
        // Calls due at the same time run in the order they were invoked.
        return ea.due != eb.due ? ea.due < eb.due : ea.order < eb.order;
    });
    std::vector<std::pair<uint64_t, std::function<void()>>> calls;
    calls.reserve(due.size());
    for (size_t i : due) {
        Entry& e = _entries[i];
        // The function is copied because a callback may add entries and so reallocate the vector
        // under a reference.
        calls.emplace_back(e.order, e.fn);
        if (e.repeat > 0) {
            // Counts from the previous due time, so late frames cause no drift. Due at 1.0 with
            // repeat 0.1 and ticked at 1.35, it moves to 1.1 and catches up by one call per frame.
            e.due += e.repeat;
            e.notBeforeFrame = Time::frameCount + 1;
        } else {
            e.fired = true;
        }
    }
    for (auto& [order, fn] : calls) {
        // Skip a call cancelled by an earlier call of this same frame.
        auto it = std::find_if(_entries.begin(), _entries.end(), [o = order](const Entry& e) { return e.order == o; });
        if (it != _entries.end() && it->cancelled) continue;
        if (fn) fn();
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.cancelled || e.fired; }),
                   _entries.end());
}

} // namespace engine
