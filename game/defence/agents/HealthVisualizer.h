#pragma once
// A health bar over a hurtable object: the bar's length is the normalised health, the background fills the
// rest, it faces the camera, and it hides at full health unless `showWhenFull`.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/DamageableBehaviour.h"

namespace Core::Health {

class HealthVisualizer : public engine::Component {
public:
    engine::Ref<DamageableBehaviour> damageableBehaviour;
    engine::Ref<engine::SceneObject> healthBar;
    engine::Ref<engine::SceneObject> backgroundBar;
    bool showWhenFull = false;

    // Scales the bars to `normalizedHealth` (0 to 1) and shows or hides the visualizer.
    void UpdateHealth(float normalizedHealth);

protected:
    void CreationStep() override;
    void FirstActivation() override;
    void FrameStep() override;
    void DestructionStep() override;

private:
    void OnHealthChanged(HealthChangeInfo info);
    static const engine::reflect::Register<HealthVisualizer> s_registration;

    engine::Ref<engine::SceneObject> m_CameraToFace;
    engine::Ref<DamageableBehaviour> m_listened;
};

}  // namespace Core::Health
