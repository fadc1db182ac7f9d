#pragma once
// Counts heap allocations made by this process while counting is on, through replaced global operator new.
// Benchmarks and the allocation tests use it to show a per-frame path allocates nothing after warm-up.
#include <cstdint>

namespace bench {
void StartCountingAllocations();
// Stops counting and returns the number of allocations since StartCountingAllocations.
uint64_t StopCountingAllocations();
// While on (and counting), every counted allocation prints its call stack to stderr, "--" after each
// (addresses to resolve with addr2line): for finding who allocates in one frame.
void TraceAllocations(bool on);
} // namespace bench
