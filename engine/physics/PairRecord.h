#pragma once
// A pair of colliders found in contact or overlapping after a simulation step, keyed by the colliders'
// creation serials (`first` < `second`) so that lists of pairs sort into a stable order.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

struct PairRecord {
    std::uint32_t first = 0, second = 0;
    Collider* a = nullptr;  // the collider of serial `first`
    Collider* b = nullptr;
    const void* manifold = nullptr;  // the Bullet contact manifold it was found in, until the next step
    std::uint32_t order = 0;         // when it was found: keeps records of one key in that order

    // Both serials in one number, `first` above.
    std::uint64_t key() const { return std::uint64_t{first} << 32 | second; }
    // By key only: lists are searched and compared by key.
    bool operator<(const PairRecord& o) const { return key() < o.key(); }
    bool SameKey(const PairRecord& o) const { return key() == o.key(); }
};

// Sorts `pairs` by key; records of the same key stay together in the order found.
inline void SortPairs(std::vector<PairRecord>& pairs) {
    std::sort(pairs.begin(), pairs.end(), [](const PairRecord& x, const PairRecord& y) {
        const std::uint64_t kx = x.key(), ky = y.key();
        return kx != ky ? kx < ky : x.order < y.order;
    });
}

// Calls `onlyInA` for each key of the sorted list `a` missing from the sorted list `b` (the first record
// of each key).
template <typename F>
void ForEachMissing(const std::vector<PairRecord>& a, const std::vector<PairRecord>& b, F&& onlyInA) {
    auto j = b.begin();
    for (auto i = a.begin(); i != a.end(); ++i) {
        if (i != a.begin() && i->SameKey(*(i - 1))) continue;
        while (j != b.end() && *j < *i)
            ++j;
        if (j == b.end() || !j->SameKey(*i)) onlyInA(*i);
    }
}

}  // namespace engine
