#pragma once
// Fires homing missiles at where the target will be; they turn onto it in flight.
#include "engine/object/Ref.h"
#include "game/defence/weapons/Launcher.h"

namespace ActionGameFramework::Projectiles {
class HomingLinearProjectile;
}

namespace TowerDefense::Towers::TowerLaunchers {

class HomingLauncher : public Launcher {
public:
    static constexpr int kLeadingPrecision = 2;

    engine::Ref<engine::ParticleEffect> fireParticleSystem;

    using Launcher::Launch;
    void Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack,
                engine::SceneObject& firingPoint) override;

protected:
    // The attack's homing projectile aimed at `enemy` (target set, leading aim point in `aim`), or nullptr
    // (logged) when the attack has none.
    ActionGameFramework::Projectiles::HomingLinearProjectile* PrepareMissile(
        ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack, const glm::vec3& start,
        glm::vec3& aim);

private:
    static const engine::reflect::Register<HomingLauncher> s_registration;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
