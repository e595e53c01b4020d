/*
 * Finds the scene object through `collider`, which must not be null.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

SceneObject& Collision::sceneObject() const {
    return collider->sceneObject();
}

}  // namespace engine
