/*
 * Passes an object to Poolable::TryPool only while it is active in the hierarchy; one under an
 * inactive parent stays put.
 */
#include "game/defence/weapons/ReturnToPool.h"

#include "engine/object/SceneObject.h"
#include "game/core/Poolable.h"

namespace TowerDefense::Towers {

bool ReturnToPool(engine::SceneObject& object) {
    if (!object.activeInHierarchy() || object.destroyed()) return false;
    Core::Utilities::Poolable::TryPool(object);
    return true;
}

}  // namespace TowerDefense::Towers
