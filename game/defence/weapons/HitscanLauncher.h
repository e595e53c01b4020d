#pragma once
// Fires instant strikes: the attack object waits at the firing point and hits after its delay.
#include "engine/object/Ref.h"
#include "game/defence/weapons/Launcher.h"

namespace TowerDefense::Towers::TowerLaunchers {

class HitscanLauncher : public Launcher {
public:
    engine::Ref<engine::ParticleEffect> fireParticleSystem;

    using Launcher::Launch;
    void Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack,
                engine::SceneObject& firingPoint) override;

private:
    static const engine::reflect::Register<HitscanLauncher> s_registration;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
