#pragma once
// A pair of whole numbers: grid cells and tower footprints measured in cells.
namespace Core::Utilities {

struct IntVector2 {
    int x = 0;
    int y = 0;

    static const IntVector2 one;
    static const IntVector2 zero;

    friend bool operator==(const IntVector2&, const IntVector2&) = default;
};

inline const IntVector2 IntVector2::one{1, 1};
inline const IntVector2 IntVector2::zero{0, 0};

}  // namespace Core::Utilities
