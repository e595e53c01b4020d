#pragma once
// Stepping an index through a list with or without wrap-around, shuffling, and weighted random selection.
// Works on any indexable collection (size() and operator[]).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Random.h"

namespace Core::Extensions {

class IListExtensions {
public:
    // Moves `index` to the next element. True when it now names a new element.
    template <typename List>
    static bool Next(const List& list, int& index, bool wrap) {
        const int n = static_cast<int>(list.size());
        if (n == 0) return false;
        if (++index < n) return true;
        index = wrap ? 0 : n - 1;
        return wrap;
    }

    template <typename List>
    static bool Prev(const List& list, int& index, bool wrap) {
        const int n = static_cast<int>(list.size());
        if (n == 0) return false;
        if (--index >= 0) return true;
        index = wrap ? n - 1 : 0;
        return wrap;
    }

    // A new array with the elements in random order (inside-out Fisher-Yates); `original` is unchanged.
    template <typename List>
    static auto Shuffle(const List& original) {
        using T = std::decay_t<decltype(original[0])>;
        const int n = static_cast<int>(original.size());
        std::vector<T> result(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int j = engine::Random::Global().Range(0, i + 1);
            if (j != i) result[static_cast<std::size_t>(i)] = result[static_cast<std::size_t>(j)];
            result[static_cast<std::size_t>(j)] = original[static_cast<std::size_t>(i)];
        }
        return result;
    }

    // Index chosen with probability weight / weightSum; the draw comes from the engine's random source.
    // Errors: ArgumentError on "weightSum" when it is not positive or too large for the weights,
    // InvalidOperationError on an empty list.
    template <typename List, typename Weight>
    static std::int32_t WeightedSelectionIndex(const List& list, std::int32_t weightSum,
                                               Weight getElementWeight) {
        if (weightSum <= 0) throw engine::ArgumentError("WeightSum should be a positive value", "weightSum");
        std::int32_t r = engine::Random::Global().Range(0, weightSum);
        CheckNotEmpty(list);
        std::size_t i = 0;
        std::int32_t w = static_cast<std::int32_t>(getElementWeight(list[0]));
        while (r >= w) {
            r -= w;
            if (++i >= list.size()) ThrowRange();
            w = static_cast<std::int32_t>(getElementWeight(list[i]));
        }
        return static_cast<std::int32_t>(i);
    }

    // Float weights: the draw is a double in [0, 1) from this class's own generator times the sum.
    template <typename List, typename Weight>
    static std::int32_t WeightedSelectionIndex(const List& list, float weightSum, Weight getElementWeight) {
        if (weightSum <= 0) throw engine::ArgumentError("WeightSum should be a positive value", "weightSum");
        double r = FloatSource().NextDouble() * static_cast<double>(weightSum);
        CheckNotEmpty(list);
        std::size_t i = 0;
        double w = static_cast<double>(getElementWeight(list[0]));
        while (r >= w) {
            r -= w;
            if (++i >= list.size()) ThrowRange();
            w = static_cast<double>(getElementWeight(list[i]));
        }
        return static_cast<std::int32_t>(i);
    }

    template <typename List, typename Sum, typename Weight>
    static const auto& WeightedSelection(const List& list, Sum weightSum, Weight getElementWeight) {
        return list[static_cast<std::size_t>(WeightedSelectionIndex(list, weightSum, getElementWeight))];
    }

    // The generator of the float-weighted selection, created on first use and started again with each run.
    static engine::Random& FloatSource();

private:
    template <typename List>
    static void CheckNotEmpty(const List& list) {
        if (list.size() == 0)
            throw engine::InvalidOperationError("Cannot perform selection on an empty collection");
    }
    [[noreturn]] static void ThrowRange();
};

}  // namespace Core::Extensions
