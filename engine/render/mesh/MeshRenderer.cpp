/*
 * Turns a named model and the clip playing on a neighbouring AnimationPlayer into a list of
 * placed, coloured meshes for one frame. At creation the model's clips are handed to the player;
 * later each CollectParts looks the model up, asks the player for its clip and time, poses the
 * nodes and emits one part for each mesh hung on a node. The model is shared and stays unchanged,
 * so the rotation and the tint go into the parts.
 */
#include "engine/render/mesh/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationPlayer.h"
#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/mesh/ModelLibrary.h"

namespace engine {

namespace {
const auto registration = reflect::Register<MeshRenderer>("MeshRenderer")
                              .Field("model", &MeshRenderer::model)
                              .Field("color", &MeshRenderer::color)
                              .Field("tintedMaterial", &MeshRenderer::tintedMaterial)
                              .Field("modelRotation", &MeshRenderer::modelRotation);
}  // namespace

const render::Model* MeshRenderer::GetModel() const {
    if (model.empty()) return nullptr;
    return Engine::Current().subsystem<render::ModelLibrary>().Find(model);
}

void MeshRenderer::CreationStep() {
    Component::CreationStep();
    const render::Model* shown = GetModel();
    AnimationPlayer* player = sceneObject().GetComponent<AnimationPlayer>();
    if (!shown || !player) return;
    for (const render::ModelClip& clip : shown->clips) {
        bool declared = false;
        for (AnimationClip& existing : player->clips)
            if (existing.name == clip.name) {
                // A clip the content declares keeps its other settings, but its length comes from
                // the model, the same length CollectParts multiplies by.
                existing.length = clip.length;
                declared = true;
            }
        if (!declared) player->clips.push_back({clip.name, clip.length, true});
    }
}

void MeshRenderer::CollectParts(std::vector<Part>& parts) const {
    parts.clear();
    const render::Model* shown = GetModel();
    if (!shown) return;
    const render::ModelClip* clip = nullptr;
    float seconds = 0;
    if (const AnimationPlayer* player = sceneObject().GetComponent<AnimationPlayer>();
        player && player->enabled() && !player->currentClip().empty()) {
        clip = shown->FindClip(player->currentClip());
        // A normalized time of 0.25 in a 2 second clip samples at 0.5 seconds; a clip name the
        // model lacks leaves the rest pose.
        if (clip) seconds = player->NormalizedTime(player->currentClip()) * clip->length;
    }
    thread_local std::vector<glm::mat4> pose;  // kept for its capacity
    shown->Pose(clip, seconds, pose);
    // Multiplied on the left of the pose, so the whole model turns about the object's origin after
    // its nodes are placed.
    const glm::mat4 turn = glm::mat4_cast(glm::quat(glm::radians(modelRotation)));
    for (std::size_t n = 0; n < shown->nodes.size(); ++n)
        for (int index : shown->nodes[n].meshes) {
            const render::Mesh& mesh = shown->meshes[static_cast<std::size_t>(index)];
            const bool tinted = tintedMaterial.empty() || mesh.material == tintedMaterial;
            const Color& base = mesh.materialColor;
            parts.push_back(
                {&mesh, turn * pose[n],
                 tinted ? Color{base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a}
                        : base});
        }
}

}  // namespace engine
