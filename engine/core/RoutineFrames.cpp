#include "engine/core/RoutineFrames.h"

#include <new>

namespace engine::routine_frames {

namespace {
constexpr std::size_t GRANULE = 64; // bytes per size class step
constexpr std::size_t CLASSES = 32; // frames up to 2 KiB are pooled; larger ones are rare
struct FreeBlock {
    FreeBlock* next;
};
// Per thread, so a tool thread that runs routines never races the game's.
thread_local FreeBlock* g_free[CLASSES] = {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif
#else
constexpr bool POOLED = true;
#endif

std::size_t ClassOf(std::size_t size) {
    return (size + GRANULE - 1) / GRANULE;
} // 1..CLASSES when pooled
} // namespace

void* Allocate(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (!POOLED || c == 0 || c > CLASSES) return ::operator new(size);
    if (FreeBlock* b = g_free[c - 1]) {
        g_free[c - 1] = b->next;
        return b;
    }
    return ::operator new(c* GRANULE);
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    std::size_t c = ClassOf(size);
    if (!POOLED || c == 0 || c > CLASSES) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = g_free[c - 1];
    g_free[c - 1] = b;
}

} // namespace engine::routine_frames
