/*
 * Gathers triangles in a map keyed by their rounded mean colour, then turns each entry into one
 * group. The rounding only decides which triangles belong together; the group's colour is averaged
 * from the unrounded values.
 */
#include "engine/render/mesh/ColorGroups.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/vec4.hpp>

namespace engine::render {

namespace {

// Steps a colour channel is rounded to: fine enough that neighbouring terrain bands stay apart.
constexpr float kSteps = 24.0f;

// 0.50 and 0.51 both give step 12, while 0.53 gives 13.
int Step(float channel) {
    return static_cast<int>(std::lround(channel * kSteps));
}

}  // namespace

std::vector<ColorGroup> GroupByColor(const Mesh& mesh) {
    struct Sum {
        glm::vec4 color{0.0f};
        std::vector<Triangle> triangles;
    };
    // An ordered map, so the same mesh gives its groups in the same order each time.
    std::map<std::tuple<int, int, int, int>, Sum> sums;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Triangle triangle;
        glm::vec4 color(0.0f);
        for (std::size_t i = 0; i < 3; ++i) {
            const MeshVertex& vertex = mesh.vertices[mesh.indices[t + i]];  // checked when the model was read
            triangle[i] = vertex.position;
            color += glm::vec4(vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a) / 3.0f;
        }
        Sum& sum = sums[{Step(color.r), Step(color.g), Step(color.b), Step(color.a)}];
        sum.color += color;
        sum.triangles.push_back(triangle);
    }
    std::vector<ColorGroup> groups;
    groups.reserve(sums.size());
    for (auto& [key, sum] : sums) {
        // An entry is made only when a triangle is added to it, so the divisor is at least one.
        const glm::vec4 mean = sum.color / static_cast<float>(sum.triangles.size());
        groups.push_back({{mean.r, mean.g, mean.b, mean.a}, std::move(sum.triangles)});
    }
    return groups;
}

}  // namespace engine::render
