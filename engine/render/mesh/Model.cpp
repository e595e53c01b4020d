/*
 * Finds clips and nodes by name and computes where every node stands at a moment of a clip. Pose
 * copies the rest values of all nodes, lets the clip's channels overwrite the ones they animate
 * with what Sample returns, then multiplies each local matrix by its parent's. That last pass
 * needs parents stored before their children.
 */
#include "engine/render/mesh/Model.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

namespace {

// Before the first key and after the last the end values hold. In between, upper_bound finds the
// first key later than the time: with keys at 0, 1 and 2 and a time of 1.5, b is 2, a is 1 and
// share is 0.5. The two early returns keep b between 1 and the last index.
glm::vec4 Sample(const ClipChannel& channel, float seconds) {
    const std::vector<float>& times = channel.times;
    if (times.empty()) return glm::vec4(0.0f);
    if (seconds <= times.front()) return channel.values.front();
    if (seconds >= times.back()) return channel.values.back();
    const auto after = std::upper_bound(times.begin(), times.end(), seconds);
    const std::size_t b = static_cast<std::size_t>(after - times.begin()), a = b - 1;
    const float share = (seconds - times[a]) / std::max(times[b] - times[a], 1e-6f);
    const glm::vec4 &from = channel.values[a], &to = channel.values[b];
    if (channel.path != ChannelPath::Rotation) return glm::mix(from, to, share);
    // Channel values hold xyzw while the glm::quat constructor takes w first, so the order changes
    // on the way in and back.
    const glm::quat q =
        glm::slerp(glm::quat(from.w, from.x, from.y, from.z), glm::quat(to.w, to.x, to.y, to.z), share);
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

const ModelClip* Model::FindClip(std::string_view clipName) const {
    for (const ModelClip& clip : clips)
        if (clip.name == clipName) return &clip;
    return nullptr;
}

int Model::FindNode(std::string_view nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
}

std::size_t Model::triangleCount() const {
    std::size_t count = 0;
    // A mesh hung on two nodes counts twice.
    for (const ModelNode& node : nodes)
        for (int mesh : node.meshes)
            count += meshes[static_cast<std::size_t>(mesh)].triangleCount();
    return count;
}

void Model::Pose(const ModelClip* clip, float seconds, std::vector<glm::mat4>& out) const {
    out.resize(nodes.size());
    // Kept between calls for their capacity: posing runs every frame for every model drawn.
    thread_local std::vector<glm::vec3> translations, scales;
    thread_local std::vector<glm::quat> rotations;
    translations.resize(nodes.size());
    scales.resize(nodes.size());
    rotations.resize(nodes.size());
    // Refills all three lists, as they may still hold the values of the previous call, perhaps for
    // another model.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        translations[i] = nodes[i].translation;
        rotations[i] = nodes[i].rotation;
        scales[i] = nodes[i].scale;
    }
    if (clip)
        for (const ClipChannel& channel : clip->channels) {
            const std::size_t node = static_cast<std::size_t>(channel.node);
            const glm::vec4 value = Sample(channel, std::clamp(seconds, 0.0f, clip->length));
            switch (channel.path) {
                case ChannelPath::Translation:
                    translations[node] = glm::vec3(value);
                    break;
                case ChannelPath::Rotation:
                    rotations[node] = glm::quat(value.w, value.x, value.y, value.z);
                    break;
                case ChannelPath::Scale:
                    scales[node] = glm::vec3(value);
                    break;
            }
        }
    // A root moved by (1, 0, 0) with a child moved by (0, 2, 0), both unturned and unscaled, puts
    // the child at (1, 2, 0).
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), translations[i]) *
                                glm::mat4_cast(rotations[i]) * glm::scale(glm::mat4(1.0f), scales[i]);
        const int parent = nodes[i].parent;
        out[i] = parent < 0 ? local : out[static_cast<std::size_t>(parent)] * local;
    }
}

}  // namespace engine::render
