#pragma once
// What an attack affector fires through: the launcher on the same scene object takes its target, the
// attack template and the firing points, and sends pooled attacks off.
#include <vector>

#include "engine/object/Ref.h"

namespace engine {
class SceneObject;
}
namespace ActionGameFramework::Health {
class Targetable;
}

namespace TowerDefense::Towers {

class ILauncher {
public:
    using FiringPoints = std::vector<engine::Ref<engine::SceneObject>>;

    virtual ~ILauncher() = default;

    // Launches the prepared attack object `attack` at `enemy` from `firingPoint`.
    virtual void Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack,
                        engine::SceneObject& firingPoint) = 0;
    // One pooled copy of `attackTemplate` from a random firing point.
    virtual void Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attackTemplate,
                        const FiringPoints& firingPoints) = 0;
    // One pooled copy of `attackTemplate` per enemy, the firing points taken in turn.
    virtual void Launch(const std::vector<ActionGameFramework::Health::Targetable*>& enemies,
                        engine::SceneObject& attackTemplate, const FiringPoints& firingPoints) = 0;
};

}  // namespace TowerDefense::Towers
