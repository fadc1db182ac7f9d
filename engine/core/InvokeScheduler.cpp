/*
 * Holds pending delayed calls and runs the due ones on each Tick. Both request methods stamp a
 * call with a due time, an earliest frame and a running order number, then pass it to Add, which
 * picks _entries, or _incoming while Tick is making calls. Cancelling only sets a flag, so the
 * indexes in _due stay valid whatever the callbacks do. Entries leave the list at the end of Tick,
 * and only then is _incoming merged in.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void InvokeScheduler::Add(Entry entry) {
    // Never grow the list being walked: the due calls run from it in place.
    (_walking ? _incoming : _entries).push_back(std::move(entry));
}

void InvokeScheduler::Invoke(ObjectId owner, std::string name, float delay, std::function<void()> fn,
                             float repeatRate) {
    Add({owner,
         std::move(name),
         Time::timeAsDouble + double(std::max(delay, 0.0f)),
         Time::frameCount + 1,
         repeatRate,
         _order++,
         std::move(fn),
         {}});
}

void InvokeScheduler::InvokeMessage(Component* target, std::string_view name, float delay) {
    Add({target->GetInstanceId(),
         std::string(name),
         Time::timeAsDouble + double(std::max(delay, 0.0f)),
         Time::frameCount + 1,
         0.0f,
         _order++,
         {},
         Ref<Component>(target)});
}

// The target is held weakly, so a message whose component has been destroyed is dropped here
// without a warning.
void InvokeScheduler::Call(Entry& e) {
    if (e.fn) {
        e.fn();
    } else if (Component* c = e.target.Get()) {
        if (!c->ReceiveMessage(e.name))
            Log::Warning("[Invoke] " + c->TypeName() + " has no method " + e.name);
    }
}

void InvokeScheduler::Cancel(ObjectId owner, std::string_view name) {
    for (auto* list : {&_entries, &_incoming})
        for (Entry& e : *list)
            if (e.owner == owner && e.name == name) e.cancelled = true;
}

void InvokeScheduler::CancelAll(ObjectId owner) {
    for (auto* list : {&_entries, &_incoming})
        for (Entry& e : *list)
            if (e.owner == owner) e.cancelled = true;
}

// Inside its own callback a one-shot call already reads as not invoking, because fired is set
// before the call; a repeating one still reads true.
bool InvokeScheduler::IsInvoking(ObjectId owner, std::string_view name) const {
    for (const auto* list : {&_entries, &_incoming})
        for (const Entry& e : *list)
            if (!e.cancelled && !e.fired && e.owner == owner && e.name == name) return true;
    return false;
}

bool InvokeScheduler::IsInvoking(ObjectId owner) const {
    for (const auto* list : {&_entries, &_incoming})
        for (const Entry& e : *list)
            if (!e.cancelled && !e.fired && e.owner == owner) return true;
    return false;
}

void InvokeScheduler::Tick() {
    if (_entries.empty()) return;
    // Collect due entries first: a call may invoke or cancel others; new ones apply from the next frame.
    _due.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!e.cancelled && !e.fired && Time::frameCount >= e.notBeforeFrame &&
            Time::timeAsDouble + Time::EPSILON >= e.due)
            _due.push_back(i);
    }
    // std::sort is not stable, so equal due times need the request order as a tie-break.
    std::sort(_due.begin(), _due.end(), [this](size_t a, size_t b) {
        const Entry &ea = _entries[a], &eb = _entries[b];
        return ea.due != eb.due ? ea.due < eb.due : ea.order < eb.order;
    });
    _walking = true;
    for (size_t i : _due) {
        Entry& e = _entries[i];
        if (e.cancelled) continue; // cancelled by an earlier call of this same frame
        if (e.repeat > 0) {
            // Stepping from the old due time instead of from now avoids drift: due 1.0 with repeat
            // 0.5, called at 1.2, is next due at 1.5. After a long frame, missed repeats are made
            // up one per frame.
            e.due += e.repeat;
            e.notBeforeFrame = Time::frameCount + 1;
        } else {
            e.fired = true;
        }
        Call(e);
    }
    _walking = false;
    std::erase_if(_entries, [](const Entry& e) { return e.cancelled || e.fired; });
    for (Entry& e : _incoming)
        _entries.push_back(std::move(e));
    _incoming.clear();
}

} // namespace engine
