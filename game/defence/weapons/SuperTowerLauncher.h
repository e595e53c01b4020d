#pragma once
// The launcher of a super tower: one homing missile per volley, at a random target, fired along the turret's
// forward direction tilted up by `fireVectorXRotationAdjustment` before it homes in. The tower lives for
// `towerLifeSpan` seconds of waves: the clock starts when the waves start (again at every such change of
// the level's state), and once it runs out `death` is invoked on every frame until the tower is gone.
#include <optional>

#include "engine/object/Ref.h"
#include "engine/reflect/EventList.h"
#include "game/core/Timer.h"
#include "game/defence/agents/LevelState.h"
#include "game/defence/weapons/HomingLauncher.h"

namespace TowerDefense::Towers::TowerLaunchers {

class SuperTowerLauncher : public HomingLauncher {
public:
    float towerLifeSpan = 10;
    float fireVectorXRotationAdjustment = 45;  // degrees
    engine::EventList<> death;

    void Launch(const std::vector<ActionGameFramework::Health::Targetable*>& enemies,
                engine::SceneObject& attackTemplate, const FiringPoints& firingPoints) override;
    using HomingLauncher::Launch;
    void Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack,
                engine::SceneObject& firingPoint) override;

    // The turret whose forward direction the shots follow (the tower's targetter turret); the launcher's own
    // object while none is set.
    void SetTurret(engine::SceneObject* turret) { m_Turret = turret; }
    // The life clock, once the waves have started it.
    const Core::Utilities::Timer* lifeTimer() const { return m_LifeTimer ? &*m_LifeTimer : nullptr; }
    // The direction a shot leaves in: the turret's forward tilted up.
    glm::vec3 FireDirection() const;

protected:
    void EnableStep() override;
    void DisableStep() override;
    void FrameStep() override;

private:
    void OnLevelStateChanged(Level::LevelState previous, Level::LevelState current);
    void StartLifeTimer();
    void OnLifeOver();

    std::optional<Core::Utilities::Timer> m_LifeTimer;
    engine::Ref<engine::SceneObject> m_Turret;
    static const engine::reflect::Register<SuperTowerLauncher> s_registration;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
