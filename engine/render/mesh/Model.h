#pragma once
// A model: meshes hung on a tree of nodes, and the clips that move those nodes. It is what a glTF file of
// content/models holds once read (GltfReader.h) and what MeshRenderer draws. Everything is CPU-side and
// never changes after loading, so one model is shared by every object that shows it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/render/ShapeMesh.h"

namespace engine::render {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    Color color = Color::White();
};

// Triangles of a mesh that show one colour, as the renderer draws them (ColorGroups.h).
struct ColorGroup {
    Color color;  // the mean vertex colour of its triangles, before the material colour
    std::vector<Triangle> triangles;
};

// One material's worth of triangles: three indices a triangle, wound counter-clockwise seen from the side
// its normal faces. The colour a vertex shows is its own colour times the material colour; an emissive
// mesh glows in that colour, unlit.
struct Mesh {
    std::string material;
    Color materialColor = Color::White();
    bool emissive = false;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // The triangles again, split by colour when the model is read; they stay where they are while the
    // model is loaded, so every object showing it draws the same lists.
    std::vector<ColorGroup> colorGroups;

    std::size_t triangleCount() const { return indices.size() / 3; }
};

struct ModelNode {
    std::string name;
    int parent = -1;  // index of an earlier node, -1 for a root
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<int> meshes;  // indices into Model::meshes
};

enum class ChannelPath : std::uint8_t { Translation, Rotation, Scale };

// Keyframes of one property of one node, interpolated linearly (rotations: spherical). Values are xyz for
// translation and scale, xyzw for rotation.
struct ClipChannel {
    int node = 0;
    ChannelPath path = ChannelPath::Rotation;
    std::vector<float> times;  // seconds, increasing
    std::vector<glm::vec4> values;
};

struct ModelClip {
    std::string name;
    float length = 0.0f;  // seconds: the last keyframe of any channel
    std::vector<ClipChannel> channels;
};

struct Model {
    std::string name;
    std::vector<Mesh> meshes;
    std::vector<ModelNode> nodes;  // parents before their children
    std::vector<ModelClip> clips;

    const ModelClip* FindClip(std::string_view clipName) const;
    int FindNode(std::string_view nodeName) const;  // -1 when missing
    std::size_t triangleCount() const;

    // Model-space matrix of every node with `clip` at `seconds` (clamped to the clip), or in the rest pose
    // when `clip` is null. `out` is resized to the node count.
    void Pose(const ModelClip* clip, float seconds, std::vector<glm::mat4>& out) const;
};

}  // namespace engine::render
