/*
 * Replaces the global operator new and delete so that heap allocations can be counted between a
 * start and a stop call. Both forms of new go through Allocate, which bumps an atomic counter
 * while counting is on; the deletes only free, which suits memory from malloc and aligned_alloc
 * alike.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_allocations{0};
bool g_trace = false;

void Trace() {
    g_trace = false; // printing the stack may allocate itself
    void* frames[16];
    backtrace_symbols_fd(frames, backtrace(frames, 16), 2);
    (void)!write(2, "--\n", 3);
    g_trace = true;
}

void* Allocate(std::size_t n, std::size_t align) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        if (g_trace) Trace();
    }
    // malloc(0) may return null, which would be taken for a failure below, while operator new must
    // return a non-null pointer.
    if (n == 0) n = 1;
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at 64
    // become 128.
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                                : std::malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

namespace bench {
void StartCountingAllocations() {
    g_allocations = 0;
    g_counting = true;
}
void TraceAllocations(bool on) {
    g_trace = on;
}
uint64_t StopCountingAllocations() {
    g_counting = false;
    return g_allocations.load();
}
} // namespace bench

// The array and nothrow forms of the standard library forward to these two.
void* operator new(std::size_t n) {
    return Allocate(n, alignof(std::max_align_t));
}
void* operator new(std::size_t n, std::align_val_t a) {
    return Allocate(n, std::size_t(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
