#pragma once
// Memory for components. Components of one size class are carved side by side from large blocks, so the
// frame loop's walk over thousands of them reads neighbouring memory instead of objects scattered between
// scene objects, names and lists. Freed slots are reused; blocks live as long as the program.
// Sanitizer builds use the ordinary heap so that use-after-free is still caught.
#include <cstddef>

namespace engine {

class SmallObjectPool {
public:
    // [Limit: size > 0] Sizes above kLargestPooled go to the ordinary heap.
    static void* Allocate(std::size_t size);
    // size: the same size that was allocated.
    static void Free(void* memory, std::size_t size) noexcept;

    static constexpr std::size_t kLargestPooled = 1024;
};

// An allocator over the pool, for the small shared blocks that objects carry (their life tokens).
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(SmallObjectPool::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept {
        SmallObjectPool::Free(memory, count * sizeof(T));
    }
    template <typename U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
