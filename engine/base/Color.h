#pragma once
// A colour with straight alpha, each channel 0 to 1.
namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // `from` at share 0, `to` at share 1, channel by channel in between.
    static constexpr Color Lerp(const Color& from, const Color& to, float share) {
        return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
                from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
    }
};

}  // namespace engine
