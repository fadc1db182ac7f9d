#include <gtest/gtest.h>

#include <string>

#include "engine/core/Event.h"

using engine::Event;

// Handlers that change the subscriber list while the event runs.
TEST(EventTest, HandlersMayChangeTheListWhileItRuns) {
    Event<int> e;
    std::string log;
    Event<int>::Token self = 0, victim = 0;
    self = e.Subscribe([&](int v) {
        log += "a" + std::to_string(v);
        e.Unsubscribe(self); // once only
        e.Unsubscribe(victim);
        e.Subscribe([&](int w) { log += "n" + std::to_string(w); });
        if (v == 1) e.Invoke(2); // nested: the new handler is not called inside this walk either
    });
    victim = e.Subscribe([&](int v) { log += "v" + std::to_string(v); });
    e.Invoke(1);
    EXPECT_EQ(log, "a1") << "unsubscribed in the walk: not called afterwards in it; subscribed: not yet";
    log.clear();
    e.Invoke(3);
    EXPECT_EQ(log, "n3");
    EXPECT_EQ(e.Count(), 1);
    e.Clear();
    e.Invoke(4);
    EXPECT_EQ(log, "n3");
}
