/*
 * Converts a model in one pass into a tinygltf document, which tinygltf then prints as text.
 * Materials go in first, then the nodes, each bringing its mesh, then the clips. Nodes and
 * materials keep the order of the model's nodes and meshes, so the source indices serve in the
 * output unchanged. Vertex data, indices and keys all pass through Accessor, which appends them to
 * the shared buffer and hands back the index to refer to them by.
 */
#include "tools/modelgen/GltfWriter.h"

#include "engine/render/mesh/TinyGltf.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace modelgen {

namespace {

using engine::render::ChannelPath;

// Gathers one document in m_out and is meant for a single Write: a second would add to what the
// first left there.
class Writer {
public:
    std::string Write(const engine::render::Model& model) {
        m_out.asset.version = "2.0";
        m_out.asset.generator = "vorthanix model generator";
        m_out.buffers.emplace_back();
        // One material per source mesh, even when names repeat, so that a mesh's index is also its
        // material's index in AddMesh.
        for (const engine::render::Mesh& mesh : model.meshes)
            AddMaterial(mesh);
        tinygltf::Scene scene;
        for (std::size_t i = 0; i < model.nodes.size(); ++i) {
            const engine::render::ModelNode& source = model.nodes[i];
            tinygltf::Node node;
            node.name = source.name;
            node.translation = {source.translation.x, source.translation.y, source.translation.z};
            // glTF stores quaternions as x, y, z, w, so w goes last here.
            node.rotation = {source.rotation.x, source.rotation.y, source.rotation.z, source.rotation.w};
            node.scale = {source.scale.x, source.scale.y, source.scale.z};
            if (!source.meshes.empty()) node.mesh = AddMesh(model, source);
            m_out.nodes.push_back(node);
            // A negative parent marks a root, which the scene lists. Other nodes are entered in
            // their parent's children, so a parent must come earlier in the model than its
            // children: its output node has to exist by now.
            if (source.parent < 0)
                scene.nodes.push_back(static_cast<int>(i));
            else
                m_out.nodes[static_cast<std::size_t>(source.parent)].children.push_back(static_cast<int>(i));
        }
        m_out.scenes.push_back(scene);
        m_out.defaultScene = 0;
        for (const engine::render::ModelClip& clip : model.clips)
            AddClip(clip);
        std::ostringstream text;
        tinygltf::TinyGLTF writer;
        // The flags ask for indented text and for JSON rather than the binary form.
        if (!writer.WriteGltfSceneToStream(&m_out, text, true, false))
            throw std::runtime_error(model.name + ": the glTF writer failed");
        return text.str();
    }

private:
    // A view and an accessor over `values` (floats, or uint32 indices), appended to the one buffer.
    template <typename T>
    int Accessor(const std::vector<T>& values, int components, int type, int componentType, int target) {
        std::vector<unsigned char>& data = m_out.buffers[0].data;
        // glTF wants an accessor's data to start at a multiple of its component size, which is
        // four bytes for both floats and uint32 indices.
        while (data.size() % 4 != 0)
            data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        view.target = target;
        // Growing the buffer may move it, so the destination pointer is taken only after the
        // resize.
        data.resize(data.size() + view.byteLength);
        std::memcpy(data.data() + view.byteOffset, values.data(), view.byteLength);
        m_out.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(m_out.bufferViews.size() - 1);
        accessor.componentType = componentType;
        // Counts whole elements, not numbers: 36 floats of three components are 12 positions.
        accessor.count = values.size() / static_cast<std::size_t>(components);
        accessor.type = type;
        // glTF requires bounds for positions and for key times; here every float accessor gets
        // them, per component. The values 1, 5, 2, 3, 0, 4 in threes give the minimum (1, 0, 2)
        // and the maximum (3, 5, 4).
        if constexpr (std::is_same_v<T, float>) {
            accessor.minValues.assign(static_cast<std::size_t>(components), 1e30);
            accessor.maxValues.assign(static_cast<std::size_t>(components), -1e30);
            for (std::size_t i = 0; i < values.size(); ++i) {
                const std::size_t c = i % static_cast<std::size_t>(components);
                accessor.minValues[c] = std::min(accessor.minValues[c], static_cast<double>(values[i]));
                accessor.maxValues[c] = std::max(accessor.maxValues[c], static_cast<double>(values[i]));
            }
        }
        m_out.accessors.push_back(accessor);
        return static_cast<int>(m_out.accessors.size() - 1);
    }

    void AddMaterial(const engine::render::Mesh& mesh) {
        tinygltf::Material material;
        material.name = mesh.material;
        const engine::Color& c = mesh.materialColor;
        material.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
        // Set outright because glTF takes a missing metallic factor as 1, fully metal.
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.pbrMetallicRoughness.roughnessFactor = 0.9;
        if (mesh.emissive) material.emissiveFactor = {c.r, c.g, c.b};
        m_out.materials.push_back(material);
    }

    // Turns the meshes of a node into the primitives of one glTF mesh and returns its index for
    // the node to refer to.
    int AddMesh(const engine::render::Model& model, const engine::render::ModelNode& node) {
        tinygltf::Mesh mesh;
        mesh.name = node.name;
        for (int index : node.meshes) {
            const engine::render::Mesh& source = model.meshes[static_cast<std::size_t>(index)];
            // The vertices are split into three arrays in the same order, so one index picks the
            // matching position, normal and colour.
            std::vector<float> positions, normals, colors;
            for (const engine::render::MeshVertex& v : source.vertices) {
                positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
                normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
                colors.insert(colors.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
            }
            tinygltf::Primitive primitive;
            primitive.mode = TINYGLTF_MODE_TRIANGLES;
            // Holds because Write made the materials in mesh order.
            primitive.material = index;
            primitive.attributes["POSITION"] =
                Accessor(positions, 3, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                         TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.attributes["NORMAL"] = Accessor(
                normals, 3, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.attributes["COLOR_0"] = Accessor(
                colors, 4, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.indices =
                Accessor(source.indices, 1, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                         TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            mesh.primitives.push_back(primitive);
        }
        m_out.meshes.push_back(mesh);
        return static_cast<int>(m_out.meshes.size() - 1);
    }

    void AddClip(const engine::render::ModelClip& clip) {
        tinygltf::Animation animation;
        animation.name = clip.name;
        for (const engine::render::ClipChannel& channel : clip.channels) {
            const bool rotation = channel.path == ChannelPath::Rotation;
            // Keys are stored as vec4 whatever the path, and only a rotation uses the fourth
            // number. Five translation keys hold 20 floats, of which 15 are written.
            const int components = rotation ? 4 : 3;
            std::vector<float> values;
            for (const glm::vec4& v : channel.values)
                for (int c = 0; c < components; ++c)
                    values.push_back(v[c]);
            tinygltf::AnimationSampler sampler;
            // Times and values must have the same number of keys, since the sampler pairs them by
            // position. Target 0 is passed because this is not vertex or index data.
            sampler.input =
                Accessor(channel.times, 1, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
            sampler.output = Accessor(values, components, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3,
                                      TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
            sampler.interpolation = "LINEAR";
            animation.samplers.push_back(sampler);
            tinygltf::AnimationChannel target;
            // Sampler indices count within their own animation, and each channel has just added
            // its own sampler.
            target.sampler = static_cast<int>(animation.samplers.size() - 1);
            target.target_node = channel.node;
            target.target_path = rotation                             ? "rotation"
                                 : channel.path == ChannelPath::Scale ? "scale"
                                                                      : "translation";
            animation.channels.push_back(target);
        }
        m_out.animations.push_back(animation);
    }

    tinygltf::Model m_out;
};

}  // namespace

// A new Writer for each call, so nothing carries over from one model to the next.
std::string WriteGltf(const engine::render::Model& model) {
    return Writer().Write(model);
}

}  // namespace modelgen
