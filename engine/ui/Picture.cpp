/*
 * Turns picture names into shapes and colours, and shapes into plain triangle lists. LookOfPicture
 * reads the name through two fixed tables; AddPictureTriangles then builds a rim of points and
 * fans it around the centre, except for chests, which are put together from separate pieces.
 * Triangles are appended to the caller's vector, so several pictures can share one, and TurnPoints
 * can afterwards turn just the part that was added last.
 */
#include "engine/ui/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

namespace engine {

namespace {

// Names are matched exactly, including case. The dash separates shape from look, so a shape name
// with a dash in it could never be found.
const std::pair<std::string_view, PictureShape> kShapes[] = {
    {"rect", PictureShape::Rect},          {"star", PictureShape::Star},
    {"circle", PictureShape::Circle},      {"diamond", PictureShape::Diamond},
    {"pointer", PictureShape::Pointer},    {"chest", PictureShape::Chest},
    {"openchest", PictureShape::OpenChest}};
const std::pair<std::string_view, Color> kLooks[] = {
    {"gold", {1.0f, 0.78f, 0.15f, 1.0f}},
    {"silver", {0.8f, 0.82f, 0.86f, 1.0f}},
    {"bronze", {0.8f, 0.5f, 0.25f, 1.0f}},
    {"wood", {0.55f, 0.34f, 0.17f, 1.0f}},
    {"purple", {0.58f, 0.3f, 0.85f, 1.0f}},
    {"red", {0.9f, 0.2f, 0.15f, 1.0f}},
    {"green", {0.25f, 0.8f, 0.3f, 1.0f}},
    {"blue", {0.2f, 0.45f, 0.95f, 1.0f}},
    {"white", Color::White()},
    {"black", Color::Black()},
    {"empty", {0.3f, 0.3f, 0.34f, 0.75f}},
};

// Also the capacity of Rim, whose Add does not check for room. It must stay at least 10, the
// number of points in a star.
constexpr int kCircleSegments = 24;

// The rim of a shape, held in place: a picture is drawn every frame and must not allocate.
struct Rim {
    std::array<glm::vec2, kCircleSegments> points;
    std::size_t count = 0;

    void Add(glm::vec2 point) { points[count++] = point; }
    std::span<const glm::vec2> view() const { return {points.data(), count}; }
};

// A fan around the centre through the given rim points (closed).
void AddFan(glm::vec2 centre, std::span<const glm::vec2> rim, std::vector<glm::vec2>& triangles) {
    // One triangle per rim point; the modulo joins the last point back to the first. This fills a
    // shape correctly only if each rim edge can be seen from the centre, which holds for the star
    // despite its inward corners.
    for (std::size_t i = 0; i < rim.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(rim[i]);
        triangles.push_back(rim[(i + 1) % rim.size()]);
    }
}

// The two triangles of the quadrilateral a, b, c, d (in order round it).
void AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, std::vector<glm::vec2>& triangles) {
    // Both triangles share the diagonal from a to c. Corners given out of order would make them
    // overlap and leave a gap.
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

// A chest 6 wide and 5 high centred in `rect`: its body below, and above it either the arched lid resting
// on it or the lid thrown back and seen from inside, wider at its far edge. Gaps show the lid's seam.
void AddChest(const Rect& rect, bool open, std::vector<glm::vec2>& triangles) {
    // The largest scale at which 6 by 5 units fit: a rectangle of 60 by 100 gives min(10, 20) =
    // 10, so the chest is 60 by 50 with equal room above and below.
    const float unit = std::min(rect.size.x / 6.0f, rect.size.y / 5.0f);
    const glm::vec2 low = rect.center() - glm::vec2(3.0f, 2.5f) * unit;
    const auto at = [&](float x, float y) { return low + glm::vec2(x, y) * unit; };
    // The body ends at 2.8 and either lid begins at 3.1, which leaves the seam of 0.3 units.
    AddQuad(at(0, 0), at(6, 0), at(6, 2.8f), at(0, 2.8f), triangles);
    if (open) {
        AddQuad(at(0.3f, 3.1f), at(5.7f, 3.1f), at(6, 5), at(0, 5), triangles);
        return;
    }
    constexpr int kArchSegments = 12;
    const auto archPoint = [&](int i) {
        // Goes from the right end over the top to the left: step 0 is (6, 3.1), step 6 is (3, 5)
        // and step 12 is (0, 3.1). The height of 1.9 brings the arch exactly to the chest's full 5
        // units.
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / kArchSegments;
        return at(3.0f + 3.0f * std::cos(angle), 3.1f + 1.9f * std::sin(angle));
    };
    const glm::vec2 base = at(3.0f, 3.1f);
    // Unlike AddFan this fan is not closed, since the flat underside already runs through `base`.
    for (int i = 0; i < kArchSegments; ++i)
        triangles.insert(triangles.end(), {base, archPoint(i), archPoint(i + 1)});
}

}  // namespace

PictureLook LookOfPicture(std::string_view name) {
    // Splits at the first dash: "star-gold" gives "star" and "gold". Without a dash, `dash` is
    // npos and substr takes the whole name.
    const auto dash = name.find('-');
    const std::string_view shapeName = name.substr(0, dash);
    const auto shape = std::find_if(std::begin(kShapes), std::end(kShapes),
                                    [&](const auto& entry) { return entry.first == shapeName; });
    if (shape == std::end(kShapes)) return {};
    // Has to come before the look is cut out, because npos + 1 wraps to 0 and the whole name would
    // be taken as the look.
    if (dash == std::string_view::npos) return {shape->second, Color::White(), true};
    const std::string_view lookName = name.substr(dash + 1);
    const auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                   [&](const auto& entry) { return entry.first == lookName; });
    // A known shape with an unknown look counts as an unknown picture: the default rectangle in
    // white comes back with `known` false, not the shape.
    if (look == std::end(kLooks)) return {};
    return {shape->second, look->second, true};
}

void AddPictureTriangles(PictureShape shape, const Rect& rect, std::vector<glm::vec2>& triangles) {
    const glm::vec2 centre = rect.center();
    const glm::vec2 half = rect.size * 0.5f;
    // Used by the circle and the star, which stay round in an oblong rectangle: 100 by 60 gives a
    // radius of 30. Rect, pointer and diamond reach the rectangle's edges on both axes instead.
    const float radius = std::min(half.x, half.y);
    Rim rim;
    switch (shape) {
        case PictureShape::Chest:
        case PictureShape::OpenChest:
            AddChest(rect, shape == PictureShape::OpenChest, triangles);
            return;
        case PictureShape::Rect:
            // The corners of each shape must be added in order round the rim, as AddFan joins
            // neighbours.
            for (const glm::vec2 corner : {rect.min, glm::vec2(rect.max().x, rect.min.y), rect.max(),
                                           glm::vec2(rect.min.x, rect.max().y)})
                rim.Add(corner);
            break;
        case PictureShape::Pointer:
            for (const glm::vec2 corner : {centre - glm::vec2(0, half.y), centre + glm::vec2(half.x, half.y),
                                           centre + glm::vec2(-half.x, half.y)})
                rim.Add(corner);
            break;
        case PictureShape::Diamond:
            for (const glm::vec2 corner : {centre + glm::vec2(0, half.y), centre + glm::vec2(half.x, 0),
                                           centre - glm::vec2(0, half.y), centre - glm::vec2(half.x, 0)})
                rim.Add(corner);
            break;
        case PictureShape::Circle:
            for (int i = 0; i < kCircleSegments; ++i) {
                const float angle =
                    2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
                rim.Add(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
            }
            break;
        case PictureShape::Star:
            // Five points, the first straight up, with inner corners at 0.45 of the radius.
            for (int i = 0; i < 10; ++i) {
                // Starts at 90 degrees and goes on by 36, so even steps are the outer tips and odd
                // steps the inner corners between them.
                const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
                const float reach = i % 2 == 0 ? radius : radius * 0.45f;
                rim.Add(centre + reach * glm::vec2(std::cos(angle), std::sin(angle)));
            }
            break;
    }
    // Appends three corners per rim point, for example 30 for a star and 72 for a circle.
    AddFan(centre, rim.view(), triangles);
}

void TurnPoints(glm::vec2 centre, float degrees, std::vector<glm::vec2>& points, std::size_t first) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Points before `first` belong to shapes added earlier and stay as they are; a `first` at or
    // past the end changes nothing.
    for (std::size_t i = first; i < points.size(); ++i) {
        // The offset is copied first because both new coordinates need the old x and y. At 90
        // degrees an offset of (1, 0) becomes (0, 1).
        const glm::vec2 d = points[i] - centre;
        points[i] = centre + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

}  // namespace engine
