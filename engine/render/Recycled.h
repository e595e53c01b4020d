#pragma once
// A list whose items keep their storage (strings, vectors) from one frame to the next: clear() only forgets
// how many are in use, and Add() hands back a used item to be overwritten, so a frame that draws what the
// last one drew allocates nothing.
#include <cstddef>
#include <vector>

namespace engine::render {

template <typename T>
class Recycled {
public:
    // The next item, holding whatever an earlier frame left in it: the caller sets every member.
    T& Add() {
        if (m_count == m_items.size()) m_items.emplace_back();
        return m_items[m_count++];
    }
    void clear() { m_count = 0; }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const T* begin() const { return m_items.data(); }
    const T* end() const { return m_items.data() + m_count; }
    const T& operator[](std::size_t index) const { return m_items[index]; }
    const T& back() const { return m_items[m_count - 1]; }

private:
    std::vector<T> m_items;
    std::size_t m_count = 0;
};

}  // namespace engine::render
