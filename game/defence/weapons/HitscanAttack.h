#pragma once
// An instant strike: `delay` seconds after AttackEnemy the target takes the damager's damage at its
// position and the damager's hit particles show there. The attack object goes back to its pool at the hit,
// or then without a hit when the target left play meanwhile.
#include <optional>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Timer.h"
#include "game/defence/agents/Damager.h"
#include "game/defence/agents/Targetable.h"

namespace TowerDefense::Towers::Projectiles {

class HitscanAttack : public engine::Component {
public:
    float delay = 0;

    void AttackEnemy(const glm::vec3& origin, ActionGameFramework::Health::Targetable& enemy);

    ActionGameFramework::Health::Targetable* enemy() const { return m_Enemy.get(); }
    const glm::vec3& origin() const { return m_Origin; }
    bool isPending() const { return !m_PauseTimer; }

protected:
    void CreationStep() override;
    void FrameStep() override;
    void DisableStep() override;
    void DealDamage();

private:
    void OnEnemyRemoved(Core::Health::DamageableBehaviour* enemy);
    void ForgetEnemy();

    std::optional<Core::Utilities::Timer> m_Timer;
    engine::Ref<ActionGameFramework::Health::Targetable> m_Enemy;
    engine::Ref<ActionGameFramework::Health::Damager> m_Damager;
    glm::vec3 m_Origin{0.0f};
    bool m_PauseTimer = true;
    static const engine::reflect::Register<HitscanAttack> s_registration;
};

}  // namespace TowerDefense::Towers::Projectiles
