#pragma once
// Work handed to the main thread from any thread: platform SDKs that call back on their own threads post
// here, and the calls run at the start of the next frame (INPUT phase, see PlatformServices), in order.
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // Thread-safe.
    static void Post(std::function<void()> fn);
    // Runs everything posted before this call; posts made while running wait for the next Drain. Main
    // thread only.
    static void Drain();
    // Drops everything queued (a new engine starts clean).
    static void Clear();
};

} // namespace engine
