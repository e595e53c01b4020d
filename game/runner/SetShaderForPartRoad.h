#pragma once
// Feeds the tunnel's sway to a road piece's material as its "_OffSetV" vector every frame. The vector goes
// to every renderer of the piece (walls, plane and the coin or obstacle on it), so the whole piece bends as
// one; `meshRenderer` is the piece's own renderer, found at start when the scene leaves it empty.
#include <glm/vec4.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ShapeRenderer;
}

namespace _Vantor {

class SetShaderForPartRoad : public engine::Component {
public:
    float poX = 0;
    engine::Ref<engine::ShapeRenderer> meshRenderer;
    float OffShaderX = 0;
    float OffShaderY = 0;
    glm::vec4 vector{0.0f};

protected:
    void FirstActivation() override;
    void FrameStep() override;
};

}  // namespace _Vantor
