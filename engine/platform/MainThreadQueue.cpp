/*
 * Holds callbacks in one mutex-guarded list that Drain empties and runs in posting order.
 */
#include "engine/platform/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
} // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Swapping the list out lets callbacks run without the lock, so they can call Post without
        // deadlocking.
        work.swap(g_queue);
    }
    for (auto& fn : work)
        if (fn) fn();
}

void MainThreadQueue::Clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.clear();
}

} // namespace engine
