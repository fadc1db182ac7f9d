#pragma once
// A multicast event. Invoke walks a copy of the subscriber list, so handlers may subscribe or unsubscribe
// (themselves or others) while it runs; an unsubscribed handler is not called afterwards in the same walk.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler handler) {
        Token t = ++_next;
        _subs.push_back(std::make_shared<Sub>(Sub{t, std::move(handler), true}));
        return t;
    }
    void Unsubscribe(Token token) {
        for (auto& s : _subs)
            if (s->token == token) s->live = false;
        std::erase_if(_subs, [](const auto& s) { return !s->live; });
    }
    void Invoke(Args... args) const {
        auto copy = _subs;
        for (auto& s : copy)
            if (s->live) s->handler(args...);
    }
    int Count() const { return int(_subs.size()); }
    void Clear() {
        for (auto& s : _subs) s->live = false;
        _subs.clear();
    }

private:
    struct Sub {
        Token token;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Sub>> _subs;
    Token _next = 0;
};

} // namespace engine
