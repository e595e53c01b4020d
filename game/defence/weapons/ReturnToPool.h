#pragma once
// Sends an attack or effect object back to its pool (or destroys an unpooled one), once: an object already
// back in its pool is inactive and is left alone, so two reasons to leave play never return it twice.
namespace engine {
class SceneObject;
}

namespace TowerDefense::Towers {

// True when the object was in play and has now left it.
bool ReturnToPool(engine::SceneObject& object);

}  // namespace TowerDefense::Towers
