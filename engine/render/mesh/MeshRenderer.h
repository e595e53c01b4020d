#pragma once
// Draws a model of content/models on its scene object, placed and sized by the object's transform. When the
// object also has an AnimationPlayer, the model's clips are the player's clips (added to it at creation,
// looping, unless the content declares them) and the clip it plays moves the model's nodes.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/object/Component.h"
#include "engine/render/MaterialOffset.h"
#include "engine/render/mesh/Model.h"

namespace engine {

class MeshRenderer : public Component {
public:
    // The model's name: content/models/NAME.gltf.
    std::string model;
    // Multiplies the material colour of the meshes whose material is `tintedMaterial` (of every mesh when
    // that is empty): a model made in white takes this colour, and white keeps the model's own colours.
    Color color = Color::White();
    std::string tintedMaterial;
    // Turns the model inside its object, Euler angles in degrees (a dragon banking in a turn).
    glm::vec3 modelRotation{0.0f};
    // Set at run time (a swaying tunnel); not content.
    MaterialOffset offsetV;

    // One mesh of the model as it is drawn now.
    struct Part {
        const render::Mesh* mesh = nullptr;
        glm::mat4 objectFromMesh{1.0f};  // the mesh's node, posed, in the object's own space
        Color materialColor;             // the material colour after the tint
    };
    // The model, or nullptr when it does not read (logged once by the model library).
    const render::Model* GetModel() const;
    // Replaces `parts` with the meshes of the model in the pose of this frame; empty without a model.
    void CollectParts(std::vector<Part>& parts) const;

protected:
    void CreationStep() override;
};

}  // namespace engine
