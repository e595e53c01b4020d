/*
 * Turns a volley or a single shot into calls of the Launch overload that takes one attack object
 * and one firing point. Both template overloads get a copy through TakeAttack and give up when it
 * yields nullptr. FiringPoint and GetRandomTransform fall back to the launcher's own object, so a
 * launch has a place to start even with no points.
 */
#include "game/defence/weapons/Launcher.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleEffect.h"
#include "game/core/Poolable.h"

namespace TowerDefense::Towers::TowerLaunchers {

const engine::reflect::Register<Launcher> Launcher::s_registration =
    engine::reflect::Register<Launcher>("TowerDefense::Towers::TowerLaunchers::Launcher");

engine::SceneObject* Launcher::TakeAttack(engine::SceneObject& attackTemplate) {
    // Without a Poolable the copy could never go back anywhere: no volley rather than a stray object.
    if (!attackTemplate.GetComponent<Core::Utilities::Poolable>()) {
        engine::log::Error("Attack template {} has no Core::Utilities::Poolable: nothing launched",
                           attackTemplate.name());
        return nullptr;
    }
    return &Core::Utilities::Poolable::TryGetPoolable(attackTemplate);
}

void Launcher::Launch(const std::vector<ActionGameFramework::Health::Targetable*>& enemies,
                      engine::SceneObject& attackTemplate, const FiringPoints& firingPoints) {
    // The firing point follows the enemy's index, so a null entry still uses up its turn: with 2
    // points and enemies {A, null, B}, A and B both leave from point 0.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (!enemies[i]) continue;
        engine::SceneObject* attack = TakeAttack(attackTemplate);
        // The template is the same for the remaining enemies, so they would fail the same way.
        if (!attack) return;
        Launch(*enemies[i], *attack, FiringPoint(firingPoints, i));
    }
}

void Launcher::Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attackTemplate,
                      const FiringPoints& firingPoints) {
    engine::SceneObject* attack = TakeAttack(attackTemplate);
    if (!attack) return;
    Launch(enemy, *attack, GetRandomTransform(firingPoints));
}

void Launcher::PlayParticles(engine::ParticleEffect* particleSystem, const glm::vec3& origin,
                             const glm::vec3& lookPosition) {
    if (!particleSystem) return;
    engine::Transform& place = particleSystem->transform();
    place.SetPosition(origin);
    place.LookAt(lookPosition);
    particleSystem->Play();
}

engine::SceneObject& Launcher::GetRandomTransform(const FiringPoints& launchPoints) const {
    if (launchPoints.empty()) return sceneObject();
    const int index = engine::Random::Global().Range(0, static_cast<int>(launchPoints.size()));
    return FiringPoint(launchPoints, static_cast<std::size_t>(index));
}

engine::SceneObject& Launcher::FiringPoint(const FiringPoints& firingPoints, std::size_t index) const {
    if (firingPoints.empty()) return sceneObject();
    // The remainder keeps the index in range: with 3 points, index 4 picks point 1. The empty
    // check must come first, as a remainder by zero is undefined.
    engine::SceneObject* point = firingPoints[index % firingPoints.size()].get();
    return point ? *point : sceneObject();
}

}  // namespace TowerDefense::Towers::TowerLaunchers
