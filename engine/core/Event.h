#pragma once
// A multicast event. Handlers may subscribe or unsubscribe (themselves or others) while Invoke runs: a
// handler unsubscribed during the walk is not called afterwards in it, one subscribed during the walk is
// first called by the next Invoke. Subscribing and unsubscribing reuse the list's storage, so objects that
// come and go all the time (pooled effects) do not allocate for it once the list has grown; a handler's
// captures should fit std::function's small buffer (a pointer or a handle) for the same reason.
#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler handler) {
        Token t = ++_next;
        // Never grow the list being walked: its handlers would move under the call.
        (_walking ? _added : _subs).push_back(Sub{t, std::move(handler), true});
        return t;
    }
    void Unsubscribe(Token token) {
        for (Sub& s : _subs)
            if (s.token == token) s.live = false;
        for (Sub& s : _added)
            if (s.token == token) s.live = false;
        if (!_walking) Compact();
    }
    void Invoke(Args... args) {
        ++_walking;
        for (size_t i = 0; i < _subs.size(); ++i)
            if (_subs[i].live) _subs[i].handler(args...);
        if (--_walking == 0) {
            Compact();
            for (Sub& s : _added)
                if (s.live) _subs.push_back(std::move(s));
            _added.clear();
        }
    }
    int Count() const {
        int n = 0;
        for (const Sub& s : _subs)
            n += s.live ? 1 : 0;
        for (const Sub& s : _added)
            n += s.live ? 1 : 0;
        return n;
    }
    void Clear() {
        for (Sub& s : _subs)
            s.live = false;
        for (Sub& s : _added)
            s.live = false;
        if (!_walking) {
            _subs.clear();
            _added.clear();
        }
    }

private:
    struct Sub {
        Token token;
        Handler handler;
        bool live;
    };
    void Compact() {
        std::erase_if(_subs, [](const Sub& s) { return !s.live; });
        std::erase_if(_added, [](const Sub& s) { return !s.live; });
    }
    std::vector<Sub> _subs;
    std::vector<Sub> _added; // subscribed during a walk
    int _walking = 0;        // nesting depth of Invoke
    Token _next = 0;
};

} // namespace engine
