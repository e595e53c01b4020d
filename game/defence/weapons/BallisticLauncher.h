#pragma once
// Fires shells on a gravity arc at where the target will be when they land, letting them pass through the
// level's environment colliders for a moment after launch.
#include <vector>

#include "engine/object/Ref.h"
#include "game/defence/weapons/Launcher.h"

namespace engine {
class Collider;
}

namespace TowerDefense::Towers::TowerLaunchers {

class BallisticLauncher : public Launcher {
public:
    static constexpr int kLeadingPrecision = 4;

    engine::Ref<engine::ParticleEffect> fireParticleSystem;

    using Launcher::Launch;
    void Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack,
                engine::SceneObject& firingPoint) override;

private:
    // The level's environment colliders that still exist, in storage kept between launches.
    const std::vector<engine::Collider*>& EnvironmentColliders();

    std::vector<engine::Collider*> m_EnvironmentColliders;
    static const engine::reflect::Register<BallisticLauncher> s_registration;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
