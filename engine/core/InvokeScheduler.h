#pragma once
// Delayed calls by name ("invoke"), owned by a component: due calls run in the invoke phase of the frame, in
// order of due time then of request. Cancel by name or all of an owner; they are cancelled when the owner is
// destroyed. Calls requested while the due ones run are added after them; the lists are reused frame to
// frame, so steady use allocates nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace engine {

class InvokeScheduler {
public:
    // Calls `fn` at the first frame whose game time is >= now + delay (never the frame it was asked in).
    // `repeatRate` > 0 calls it again every repeatRate seconds until cancelled.
    void Invoke(ObjectId owner, std::string name, float delay, std::function<void()> fn,
                float repeatRate = 0);
    // Calls the message `name` of `target` (a component that registered it); a missing one logs a warning.
    void InvokeMessage(Component* target, std::string_view name, float delay);
    void Cancel(ObjectId owner, std::string_view name);
    void CancelAll(ObjectId owner);
    bool IsInvoking(ObjectId owner, std::string_view name) const;
    bool IsInvoking(ObjectId owner) const;
    void Tick();

private:
    struct Entry {
        ObjectId owner;
        std::string name;
        double due;
        int64_t notBeforeFrame;
        float repeat;
        uint64_t order;
        std::function<void()> fn;
        Ref<Component> target; // a message call when set
        bool cancelled = false;
        bool fired = false; // a one-shot call already made this frame
    };
    void Add(Entry entry);
    static void Call(Entry& e);

    std::vector<Entry> _entries;
    std::vector<Entry> _incoming; // requested while the due calls run
    std::vector<size_t> _due;     // scratch of Tick
    bool _walking = false;
    uint64_t _order = 0;
};

} // namespace engine
