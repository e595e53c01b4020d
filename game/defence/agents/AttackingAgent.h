#pragma once
// An enemy that fights back: when towers block its road it senses the towers around the end of its
// partial path, walks up to the nearest one, stops and fires at it with its own attack affector until
// the tower is gone (destroyed or sold), then heads for a fresh point of its current node and walks on.
//
// The attack affector on the same object is armed with the agent's side and fires only while the agent
// attacks; its targetter (a trigger sphere on a child object) is moved to the path's end to look for
// towers there, and back onto the agent to fight.
#include "engine/object/Ref.h"
#include "game/defence/agents/Agent.h"

namespace Core::Health {
class DamageableBehaviour;
}
namespace TowerDefense::Affectors {
class AttackAffector;
}
namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::Agents {

class AttackingAgent : public Agent {
public:
    void Initialize() override;
    void Remove() override;

    Towers::Tower* targetTower() const { return m_TargetTower.get(); }
    Affectors::AttackAffector* attackAffector() const { return m_AttackAffector.get(); }

protected:
    void LazyLoad() override;
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    // The targetter's current target when it is a tower, else nullptr.
    Towers::Tower* GetClosestTower() const;
    virtual void OnTargetTowerDestroyed(Core::Health::DamageableBehaviour* tower);
    void AttackingUpdate();

    engine::Ref<Towers::Tower> m_TargetTower;
    engine::Ref<Affectors::AttackAffector> m_AttackAffector;

private:
    void SetTargetTower(Towers::Tower* tower);
    void MoveTargetterTo(const glm::vec3& position);
    static const engine::reflect::Register<AttackingAgent> s_registration;
};

}  // namespace TowerDefense::Agents
