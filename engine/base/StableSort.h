#pragma once
// A stable sort that allocates nothing, for the short lists a frame orders (canvases by their sort order):
// insertion sort, in place. std::stable_sort takes a buffer from the heap. [Limit: short lists]
#include <iterator>
#include <utility>

namespace engine {

template <typename It, typename Less>
void StableSortInPlace(It first, It last, Less less) {
    if (first == last) return;
    for (It next = std::next(first); next != last; ++next) {
        auto value = std::move(*next);
        It hole = next;
        for (It before = std::prev(hole); less(value, *before); --before) {
            *hole = std::move(*before);
            hole = before;
            if (before == first) break;
        }
        *hole = std::move(value);
    }
}

}  // namespace engine
