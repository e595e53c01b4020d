/*
 * Turns parameters into colours and appends parts and clip channels to a model under construction.
 * A part is a node and a mesh added together, and channels refer to nodes by their index in the
 * model, so existing nodes must keep their places.
 */
#include "tools/modelgen/Makers.h"

#include <cstdio>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

namespace modelgen {

engine::Color ColorParam(const nlohmann::json& params, const char* key, const char* fallback) {
    const std::string text = params.value(key, std::string(fallback));
    unsigned r = 0, g = 0, b = 0, a = 255;
    // Alpha is optional: #E8DCC0 reads three numbers, 232, 220 and 192, and leaves alpha at 255.
    // Fewer than three is an error.
    const int read = std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a);
    if (read < 3)
        throw std::runtime_error(std::string(key) + ": \"" + text + "\" is not a colour like #RRGGBB");
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

engine::render::Mesh& AddPart(Model& model, const std::string& node, int parent, glm::vec3 at,
                              const std::string& material, engine::Color materialColor, bool emissive) {
    engine::render::ModelNode made;
    made.name = node;
    made.parent = parent;
    made.translation = at;
    // Taken before the mesh is appended, so the size is the index the mesh will get.
    made.meshes.push_back(static_cast<int>(model.meshes.size()));
    model.nodes.push_back(made);
    engine::render::Mesh& mesh = model.meshes.emplace_back();
    mesh.material = material;
    mesh.materialColor = materialColor;
    mesh.emissive = emissive;
    return mesh;
}

void RotationKeys(engine::render::ModelClip& clip, int node, const std::vector<float>& times,
                  const std::vector<glm::vec3>& degrees) {
    engine::render::ClipChannel channel{node, engine::render::ChannelPath::Rotation, times, {}};
    for (const glm::vec3& angles : degrees) {
        const glm::quat q(glm::radians(angles));
        // Stored as x, y, z, w, the order the glTF writer copies out.
        channel.values.emplace_back(q.x, q.y, q.z, q.w);
    }
    // The clip lasts as long as its longest channel. `times` must not be empty and should ascend,
    // as its last entry counts as the end.
    clip.length = std::max(clip.length, times.back());
    clip.channels.push_back(std::move(channel));
}

void TranslationKeys(engine::render::ModelClip& clip, int node, const std::vector<float>& times,
                     const std::vector<glm::vec3>& positions) {
    engine::render::ClipChannel channel{node, engine::render::ChannelPath::Translation, times, {}};
    for (const glm::vec3& p : positions)
        channel.values.emplace_back(p, 0.0f);
    clip.length = std::max(clip.length, times.back());
    clip.channels.push_back(std::move(channel));
}

}  // namespace modelgen
