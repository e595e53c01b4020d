/*
 * Hands out small memory slots by size class and takes them back for reuse. A request takes the
 * last freed slot of its class, else the next piece of that class's current block, else the start
 * of a new 64 KiB block. One mutex guards the classes and blocks, so threads may allocate and free
 * at once.
 */
#include "engine/object/SmallObjectPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VORTHANIX_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORTHANIX_UNDER_ASAN 1
#endif
#endif

namespace engine {

namespace {

#ifdef VORTHANIX_UNDER_ASAN
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClasses = SmallObjectPool::kLargestPooled / kGranule;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    std::byte* cursor = nullptr;  // unused tail of the newest block
    std::byte* end = nullptr;
};

struct Pool {
    std::mutex lock;
    std::array<SizeClass, kClasses> classes;
    std::vector<std::unique_ptr<std::byte[]>> blocks;

    void* Take(std::size_t index) {
        std::lock_guard guard(lock);
        SizeClass& c = classes[index];
        if (FreeSlot* slot = c.free) {
            c.free = slot->next;
            return slot;
        }
        // The old block's tail is given up: 48-byte slots fit 1365 times into 65536 bytes, leaving
        // 16.
        const std::size_t slotBytes = (index + 1) * kGranule;
        if (c.cursor == nullptr || c.cursor + slotBytes > c.end) {
            blocks.push_back(std::make_unique<std::byte[]>(kBlockBytes));
            c.cursor = blocks.back().get();
            c.end = c.cursor + kBlockBytes;
        }
        void* memory = c.cursor;
        c.cursor += slotBytes;
        return memory;
    }

    void Give(void* memory, std::size_t index) noexcept {
        std::lock_guard guard(lock);
        SizeClass& c = classes[index];
        c.free = new (memory) FreeSlot{c.free};
    }
};

Pool& TheProgramPool() {
    // Never destroyed: components of objects that outlive main's return may still be freed late.
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    // With a granule of 16, sizes 1 to 16 give 0, 17 gives 1 and 1024 gives 63; 0 would wrap
    // around, so callers keep it out.
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* SmallObjectPool::Allocate(std::size_t size) {
    if (!kPooling || size == 0 || size > kLargestPooled) return ::operator new(size);
    return TheProgramPool().Take(ClassOf(size));
}

void SmallObjectPool::Free(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    // The same test as in Allocate, so that memory returns to where it came from.
    if (!kPooling || size == 0 || size > kLargestPooled) return ::operator delete(memory);
    TheProgramPool().Give(memory, ClassOf(size));
}

}  // namespace engine
