#pragma once
// Counts heap allocations made by this process while counting is on, through replaced global operator new.
// Benchmarks use it to show a per-frame path allocates nothing after warm-up.
#include <cstdint>

namespace bench {
void StartCountingAllocations();
// Stops counting and returns the number of allocations since StartCountingAllocations.
uint64_t StopCountingAllocations();
} // namespace bench
