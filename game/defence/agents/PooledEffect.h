#pragma once
// Shows a particle effect template at a point: a pooled copy (Poolable), moved there and played.
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace Core::Health {

void PlayPooledEffect(engine::SceneObject& effectTemplate, const glm::vec3& position);

}  // namespace Core::Health
