#pragma once
// Storage for routine frames. Fights start short routines all the time (auras, delayed decisions, fades);
// their frames come from per-size free lists instead of the heap, so a running battle allocates nothing for
// them once the lists hold what it needs at its busiest. Blocks are kept for reuse, never handed back: the
// memory held is the peak number of live frames of each size. Under AddressSanitizer the heap is used
// directly, so a frame used after its routine ended is still caught.
#include <cstddef>

namespace engine::routine_frames {
void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
} // namespace engine::routine_frames
