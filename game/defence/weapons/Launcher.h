#pragma once
// The base of the launchers an attack affector fires through: it takes pooled copies of the attack template,
// one per target (firing points taken in turn) or one from a random firing point, and hands each to the
// subclass's Launch of one prepared attack object.
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/towers/ILauncher.h"

namespace engine {
class ParticleEffect;
}

namespace TowerDefense::Towers::TowerLaunchers {

class Launcher : public engine::Component, public ILauncher {
public:
    using ILauncher::FiringPoints;
    using ILauncher::Launch;

    void Launch(const std::vector<ActionGameFramework::Health::Targetable*>& enemies,
                engine::SceneObject& attackTemplate, const FiringPoints& firingPoints) override;
    void Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attackTemplate,
                const FiringPoints& firingPoints) override;

    // Moves the effect (when given) to `origin`, turns it to `lookPosition` and plays it.
    static void PlayParticles(engine::ParticleEffect* particleSystem, const glm::vec3& origin,
                              const glm::vec3& lookPosition);
    // One of the points, uniformly at random; the launcher's own object when there is none left.
    engine::SceneObject& GetRandomTransform(const FiringPoints& launchPoints) const;

protected:
    // A pooled copy of the template, or nullptr (logged) for a template that cannot be pooled.
    static engine::SceneObject* TakeAttack(engine::SceneObject& attackTemplate);
    // The point at `index` (wrapping round); the launcher's own object when it is gone.
    engine::SceneObject& FiringPoint(const FiringPoints& firingPoints, std::size_t index) const;

private:
    static const engine::reflect::Register<Launcher> s_registration;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
