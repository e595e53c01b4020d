/*
 * Parses glTF text with tinygltf and converts the result into a Model, throwing ModelError with
 * the file's name when something does not hold. ReadGltfFile loads the text, ReadGltfText sets up
 * the loader's file and image callbacks and parses, and Reader does the conversion. Nodes come
 * before animations, since clips refer to nodes by the numbers given out while the tree is walked;
 * meshes are read when a node first shows them. Vertex, index and key data pass through Floats,
 * which checks the ranges before it touches a byte.
 */
#include "engine/render/mesh/GltfReader.h"

#include "engine/render/mesh/TinyGltf.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/base/Files.h"
#include "engine/render/mesh/ColorGroups.h"

namespace engine::render {

namespace {

// Floats applies this to each accessor, so it limits indices and animation keys as well. It is
// 1,048,576, well below 2^24, up to which a float holds every whole number exactly; indices rely
// on that as they pass through floats.
constexpr std::size_t kMaxVertices = 1u << 20;

// Buffers beside a model are read only from inside its own folder, so a model cannot reach other files.
struct FolderAccess {
    // Reaches ReadFromFolder as an untyped pointer, so it has to live until loading is over.
    std::filesystem::path folder;
};

// Resolves both paths, `..` and links included, and asks whether the folder's parts are the first
// parts of the target. Whole parts are compared, so for models/ship the file models/ship/a.bin is
// inside and models/ship2/a.bin is not.
bool InsideFolder(const std::filesystem::path& folder, const std::string& path) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const auto [end, _] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return end == base.end();
}

// Says whether the file exists at all, so that one outside the folder reaches ReadFromFolder and is refused
// there with a message that says why.
bool FileExists(const std::string& path, void*) {
    // With an error code the test does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Hands the path back as it came, with no expansion of home folders or variables.
std::string KeepPath(const std::string& path, void*) {
    return path;
}

// Reports failure through `err` and the return value, as the loader expects, and not by throwing.
// A buffer file has the same size limit as the glTF text itself.
bool ReadFromFolder(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                    void* access) {
    if (!InsideFolder(static_cast<FolderAccess*>(access)->folder, path)) {
        *err = path + ": outside the model's folder";
        return false;
    }
    std::string why;
    const std::optional<std::string> bytes = files::Read(path, kMaxModelFileBytes, &why);
    if (!bytes) {
        *err = path + ": " + why;
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err = "models are never written while reading";
    return false;
}

// Returning true counts as a loaded image, so a model with textures is still read.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;  // textures are not drawn; their bytes are not decoded
}

// Converts one parsed file. It keeps a reference to `source`, which must outlive it, and gathers
// the node and mesh numbers that link the parts of the model.
class Reader {
public:
    Reader(const tinygltf::Model& source, std::string fileName)
        : m_source(source), m_file(std::move(fileName)) {}

    Model Read(std::string name) {
        Model model;
        model.name = std::move(name);
        // Fills m_nodeIndex, which ReadClip needs to resolve the targets of its channels.
        ReadNodes(model);
        for (std::size_t i = 0; i < m_source.animations.size(); ++i)
            model.clips.push_back(ReadClip(i));
        return model;
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const { throw ModelError(m_file + ": " + problem); }

    // `components` floats of each element of an accessor, integers normalised to 0..1 where marked.
    std::vector<float> Floats(int index, int components, const char* what) const {
        // Each index from the file is checked before it is used, here and for the view and buffer
        // below.
        if (index < 0 || static_cast<std::size_t>(index) >= m_source.accessors.size())
            Fail(fmt::format("{}: accessor {} does not exist", what, index));
        const tinygltf::Accessor& accessor = m_source.accessors[static_cast<std::size_t>(index)];
        const std::string where = fmt::format("{}: accessor {}", what, index);
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != components)
            Fail(fmt::format("{}: expected {} components, found type {}", where, components, accessor.type));
        if (accessor.sparse.isSparse) Fail(where + ": sparse accessors are not read");
        // Refused before the values are allocated, so a huge count in the file cannot ask for huge
        // memory.
        if (accessor.count > kMaxVertices)
            Fail(fmt::format("{}: {} elements is too many", where, accessor.count));
        const int size =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        if (size <= 0) Fail(where + ": unknown component type");
        if (accessor.bufferView < 0 ||
            static_cast<std::size_t>(accessor.bufferView) >= m_source.bufferViews.size())
            Fail(where + ": no buffer view");
        const tinygltf::BufferView& view =
            m_source.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m_source.buffers.size())
            Fail(where + ": no buffer");
        const std::vector<unsigned char>& data = m_source.buffers[static_cast<std::size_t>(view.buffer)].data;
        const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(components);
        // A stride of 0 means the elements are packed: three floats then follow every 12 bytes.
        const std::size_t stride = view.byteStride ? view.byteStride : element;
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs its own bytes but not a full stride: ten elements of 12 bytes at
        // a stride of 32 end at 32 * 9 + 12 = 300, not 320.
        const std::size_t end = accessor.count == 0 ? start : start + stride * (accessor.count - 1) + element;
        // Checked against both the view and the bytes really loaded, because the lengths in the
        // file need not agree with the data.
        if (stride < element || end > view.byteOffset + view.byteLength || end > data.size())
            Fail(where + ": reaches past the end of its buffer");
        std::vector<float> values(accessor.count * static_cast<std::size_t>(components));
        for (std::size_t i = 0; i < accessor.count; ++i)
            for (int c = 0; c < components; ++c) {
                const unsigned char* at =
                    data.data() + start + i * stride + static_cast<std::size_t>(c * size);
                values[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
                    Component(at, accessor.componentType, accessor.normalized);
            }
        return values;
    }

    // Turns one stored number into a float. The bytes are copied out with memcpy because they may
    // not be aligned for their type.
    static float Component(const unsigned char* at, int type, bool normalized) {
        const auto read = [at]<typename T>(T) {
            T value;
            std::memcpy(&value, at, sizeof value);
            return value;
        };
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return read(float{});
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                const float v = read(std::uint8_t{});
                return normalized ? v / 255.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                const float v = read(std::uint16_t{});
                return normalized ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                // The normalised mark has no effect here. Values above 2^24 are rounded to the
                // nearest float.
                return static_cast<float>(read(std::uint32_t{}));
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const float v = read(std::int8_t{});
                // Signed types reach one step further down than up: -128 / 127 is about -1.008, so
                // the result is held at -1.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                const float v = read(std::int16_t{});
                return normalized ? std::max(v / 32767.0f, -1.0f) : v;
            }
            default:
                return 0.0f;
        }
    }

    void ReadNodes(Model& model) {
        std::vector<int> roots;
        // Takes the default scene, or the first when none is named; nodes outside that scene do
        // not reach the model.
        if (!m_source.scenes.empty()) {
            const std::size_t scene =
                m_source.defaultScene >= 0 ? static_cast<std::size_t>(m_source.defaultScene) : 0;
            if (scene >= m_source.scenes.size()) Fail(fmt::format("scene {} does not exist", scene));
            roots = m_source.scenes[scene].nodes;
        } else {
            // No scene: the nodes that are nobody's child are the roots.
            std::vector<bool> isChild(m_source.nodes.size(), false);
            // A child number out of range is passed over here; AddNode refuses it when it reaches
            // that parent.
            for (const tinygltf::Node& node : m_source.nodes)
                for (int child : node.children)
                    if (child >= 0 && static_cast<std::size_t>(child) < isChild.size())
                        isChild[static_cast<std::size_t>(child)] = true;
            for (std::size_t i = 0; i < m_source.nodes.size(); ++i)
                if (!isChild[i]) roots.push_back(static_cast<int>(i));
        }
        // -1 marks a node not yet added. AddNode and ReadClip both rely on this table having one
        // entry for each glTF node.
        m_nodeIndex.assign(m_source.nodes.size(), -1);
        for (int root : roots)
            AddNode(model, root, -1);
    }

    // Adds a node and then its children, depth first, so a parent has a lower number in the model
    // than its children.
    void AddNode(Model& model, int index, int parent) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_source.nodes.size())
            Fail(fmt::format("node {} does not exist", index));
        // Catches a node with two parents and also a loop, since a node is marked before its
        // children are visited; a loop would otherwise recurse without end.
        if (m_nodeIndex[static_cast<std::size_t>(index)] >= 0)
            Fail(fmt::format("node {} appears twice in the node tree", index));
        const tinygltf::Node& source = m_source.nodes[static_cast<std::size_t>(index)];
        ModelNode node;
        node.name = source.name.empty() ? fmt::format("node{}", index) : source.name;
        node.parent = parent;
        // The 16 numbers run column by column, as glm stores them: number 12 goes to matrix[3][0],
        // the x of the translation. Skew and perspective come out of the split but are dropped, as
        // a node holds only translation, rotation and scale.
        if (source.matrix.size() == 16) {
            glm::mat4 matrix;
            for (int i = 0; i < 16; ++i)
                matrix[i / 4][i % 4] = static_cast<float>(source.matrix[static_cast<std::size_t>(i)]);
            glm::vec3 skew;
            glm::vec4 perspective;
            glm::decompose(matrix, node.scale, node.rotation, node.translation, skew, perspective);
        } else {
            if (source.translation.size() == 3)
                node.translation = {source.translation[0], source.translation[1], source.translation[2]};
            // glTF writes a quaternion as x, y, z, w, while this constructor takes w first.
            if (source.rotation.size() == 4)
                node.rotation =
                    glm::quat(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                              static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2]));
            if (source.scale.size() == 3) node.scale = {source.scale[0], source.scale[1], source.scale[2]};
        }
        if (source.mesh >= 0) node.meshes = ReadMesh(model, source.mesh);
        // The number is the node's place in the list, so it is taken just before the push and
        // recorded before the children need it as their parent.
        const int self = static_cast<int>(model.nodes.size());
        m_nodeIndex[static_cast<std::size_t>(index)] = self;
        model.nodes.push_back(std::move(node));
        for (int child : source.children)
            AddNode(model, child, self);
    }

    // The model meshes of glTF mesh `index` (one a primitive), read once however many nodes show it.
    std::vector<int> ReadMesh(Model& model, int index) {
        if (static_cast<std::size_t>(index) >= m_source.meshes.size())
            Fail(fmt::format("mesh {} does not exist", index));
        // A mesh shown by several nodes gives them the same numbers, so its vertices are stored
        // once.
        if (const auto found = m_meshes.find(index); found != m_meshes.end()) return found->second;
        std::vector<int> made;
        const tinygltf::Mesh& source = m_source.meshes[static_cast<std::size_t>(index)];
        for (std::size_t p = 0; p < source.primitives.size(); ++p) {
            // The number is the place the next push fills: with five meshes in the model, a glTF
            // mesh of two primitives becomes 5 and 6.
            made.push_back(static_cast<int>(model.meshes.size()));
            model.meshes.push_back(
                ReadPrimitive(source.primitives[p], fmt::format("mesh {} primitive {}", index, p)));
        }
        m_meshes[index] = made;
        return made;
    }

    Mesh ReadPrimitive(const tinygltf::Primitive& primitive, const std::string& where) {
        // A mode of -1, left when none is set, is taken as triangles.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
            Fail(where + ": only triangle lists are read");
        // A missing attribute gives -1, so a single test for a negative number covers absence.
        const auto attribute = [&](const char* name) {
            const auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? -1 : found->second;
        };
        if (attribute("POSITION") < 0) Fail(where + ": has no POSITION");
        Mesh mesh;
        const std::vector<float> positions = Floats(attribute("POSITION"), 3, (where + " POSITION").c_str());
        const std::size_t count = positions.size() / 3;
        mesh.vertices.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            mesh.vertices[i].position = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
        if (const int normals = attribute("NORMAL"); normals >= 0) {
            const std::vector<float> values = Floats(normals, 3, (where + " NORMAL").c_str());
            if (values.size() != positions.size()) Fail(where + ": NORMAL and POSITION differ in count");
            for (std::size_t i = 0; i < count; ++i)
                mesh.vertices[i].normal = {values[i * 3], values[i * 3 + 1], values[i * 3 + 2]};
        }
        if (const int colors = attribute("COLOR_0"); colors >= 0) {
            const int components = tinygltf::GetNumComponentsInType(
                static_cast<std::uint32_t>(m_source.accessors.at(static_cast<std::size_t>(colors)).type));
            // Colours without alpha are taken as opaque.
            if (components != 3 && components != 4) Fail(where + ": COLOR_0 must have 3 or 4 components");
            const std::vector<float> values = Floats(colors, components, (where + " COLOR_0").c_str());
            if (values.size() / static_cast<std::size_t>(components) != count)
                Fail(where + ": COLOR_0 and POSITION differ in count");
            for (std::size_t i = 0; i < count; ++i) {
                const float* c = &values[i * static_cast<std::size_t>(components)];
                mesh.vertices[i].color = {c[0], c[1], c[2], components == 4 ? c[3] : 1.0f};
            }
        }
        if (primitive.indices >= 0) {
            for (float index : Floats(primitive.indices, 1, (where + " indices").c_str())) {
                // Later steps look vertices up by these indices without a test of their own, so
                // none past the end may get through.
                if (index < 0 || index >= static_cast<float>(count))
                    Fail(fmt::format("{}: index {} is past the {} vertices", where, index, count));
                mesh.indices.push_back(static_cast<std::uint32_t>(index));
            }
        } else {
            // Without indices, each three vertices in a row form a triangle.
            for (std::size_t i = 0; i < count; ++i)
                mesh.indices.push_back(static_cast<std::uint32_t>(i));
        }
        if (mesh.indices.size() % 3 != 0) Fail(where + ": the index count is not a multiple of 3");
        // Comes after the indices, which say which vertices make up a face.
        if (primitive.attributes.find("NORMAL") == primitive.attributes.end()) MakeFlatNormals(mesh);
        ReadMaterial(primitive.material, mesh, where);
        // Needs positions, vertex colours and checked indices, so it comes near the end. The
        // material's colour has no part in the groups.
        mesh.colorGroups = GroupByColor(mesh);
        return mesh;
    }

    static void MakeFlatNormals(Mesh& mesh) {
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            MeshVertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                &mesh.vertices[mesh.indices[i + 2]]};
            // The cross product of two edges: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1),
            // towards a viewer who sees them anticlockwise.
            const glm::vec3 n = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
            // A triangle without area has no direction; its corners get straight up, which avoids
            // a division by zero.
            const float length = glm::length(n);
            for (MeshVertex* vertex : v)
                vertex->normal = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
        }
    }

    void ReadMaterial(int index, Mesh& mesh, const std::string& where) const {
        // No material: the mesh keeps the values it was made with.
        if (index < 0) return;
        if (static_cast<std::size_t>(index) >= m_source.materials.size())
            Fail(fmt::format("{}: material {} does not exist", where, index));
        const tinygltf::Material& material = m_source.materials[static_cast<std::size_t>(index)];
        mesh.material = material.name;
        const std::vector<double>& base = material.pbrMetallicRoughness.baseColorFactor;
        if (base.size() == 4)
            mesh.materialColor = {static_cast<float>(base[0]), static_cast<float>(base[1]),
                                  static_cast<float>(base[2]), static_cast<float>(base[3])};
        const std::vector<double>& glow = material.emissiveFactor;
        // Only whether the material glows is kept, not its colour: 0, 0, 0.2 is enough to set it.
        mesh.emissive = glow.size() == 3 && (glow[0] > 0 || glow[1] > 0 || glow[2] > 0);
    }

    // Reads one animation into channels with their own key times. It must follow ReadNodes.
    ModelClip ReadClip(std::size_t index) const {
        const tinygltf::Animation& source = m_source.animations[index];
        ModelClip clip;
        clip.name = source.name.empty() ? fmt::format("clip{}", index) : source.name;
        for (std::size_t c = 0; c < source.channels.size(); ++c) {
            const tinygltf::AnimationChannel& channel = source.channels[c];
            const std::string where = fmt::format("animation \"{}\" channel {}", clip.name, c);
            ClipChannel read;
            // Translation and scale have three numbers a key, rotation four.
            int components = 3;
            if (channel.target_path == "translation")
                read.path = ChannelPath::Translation;
            else if (channel.target_path == "scale")
                read.path = ChannelPath::Scale;
            else if (channel.target_path == "rotation") {
                read.path = ChannelPath::Rotation;
                components = 4;
            } else
                continue;  // morph weights: not drawn
            // The target may exist in the file yet lie outside the scene that was read; its entry
            // is then still -1. A channel without a target node is refused too.
            if (channel.target_node < 0 ||
                static_cast<std::size_t>(channel.target_node) >= m_nodeIndex.size() ||
                m_nodeIndex[static_cast<std::size_t>(channel.target_node)] < 0)
                Fail(where + ": targets no node of the scene");
            // From here on the channel uses the model's numbering, which follows the walk through
            // the tree and not the order in the file.
            read.node = m_nodeIndex[static_cast<std::size_t>(channel.target_node)];
            if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= source.samplers.size())
                Fail(where + ": sampler does not exist");
            const tinygltf::AnimationSampler& sampler =
                source.samplers[static_cast<std::size_t>(channel.sampler)];
            // Such keys carry two tangents beside each value, three entries a key, which the count
            // check below does not allow for.
            if (sampler.interpolation == "CUBICSPLINE") Fail(where + ": cubic-spline keys are not read");
            read.times = Floats(sampler.input, 1, (where + " input").c_str());
            const std::vector<float> values = Floats(sampler.output, components, (where + " output").c_str());
            // Five rotation keys need 20 floats. An empty channel is refused as well, because the
            // clip's length is taken from its last key.
            if (read.times.empty() ||
                values.size() != read.times.size() * static_cast<std::size_t>(components))
                Fail(where + ": key times and values differ in count");
            // Equal times side by side pass; a step back in time is refused.
            if (!std::is_sorted(read.times.begin(), read.times.end()))
                Fail(where + ": key times are not increasing");
            for (std::size_t k = 0; k < read.times.size(); ++k) {
                const float* v = &values[k * static_cast<std::size_t>(components)];
                // Rotations are passed on in the file's order x, y, z, w, unlike the node rotation
                // above; the other paths fill the fourth number with 0.
                read.values.emplace_back(v[0], v[1], v[2], components == 4 ? v[3] : 0.0f);
            }
            // The clip lasts until the latest key of any channel kept: channels ending at 1.5 and
            // 2.0 give 2.0.
            clip.length = std::max(clip.length, read.times.back());
            clip.channels.push_back(std::move(read));
        }
        return clip;
    }

    const tinygltf::Model& m_source;
    std::string m_file;
    std::vector<int> m_nodeIndex;  // glTF node -> model node
    // glTF mesh -> its model meshes, filled by ReadMesh as nodes first ask for them.
    std::map<int, std::vector<int>> m_meshes;
};

}  // namespace

Model ReadGltfText(const std::string& text, const std::filesystem::path& file) {
    const std::string fileName = file.generic_string();
    // Callers may pass text that did not come through ReadGltfFile, so the limit is tested here
    // too.
    if (text.size() > kMaxModelFileBytes) throw ModelError(fileName + ": larger than the largest model read");
    // A bare file name has no parent path; the current folder then stands in for it.
    FolderAccess access{file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path()};
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    // The loader keeps the address of `access`, which therefore has to stay in scope until the
    // load below returns.
    loader.SetFsCallbacks({FileExists, KeepPath, ReadFromFolder, RefuseWrite, &access});
    tinygltf::Model source;
    std::string error, warning;
    // The folder passed last is put before the relative names of buffer files, so ReadFromFolder
    // receives paths that start with it.
    if (!loader.LoadASCIIFromString(&source, &error, &warning, text.data(),
                                    static_cast<unsigned>(text.size()), access.folder.string() + "/")) {
        // The loader ends its messages with a new line, which is cut off so that the error stays
        // on one line.
        if (!error.empty() && error.back() == '\n') error.pop_back();
        throw ModelError(fileName + ": " + (error.empty() ? "not a glTF file" : error));
    }
    // The model is named after the file without its extension: models/ship.gltf becomes "ship".
    return Reader(source, fileName).Read(file.stem().string());
}

Model ReadGltfFile(const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> text = files::Read(file, kMaxModelFileBytes, &why);
    // A file that cannot be read raises the same kind of error as a faulty one, so callers have
    // one type to catch.
    if (!text) throw ModelError(file.generic_string() + ": " + why);
    return ReadGltfText(*text, file);
}

}  // namespace engine::render
