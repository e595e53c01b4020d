#pragma once
// A pooled effect object (trail, smoke, sparks): it switches its particle systems and trails off when it
// goes back to its pool and on again when it is taken out for a new flight, so no streak or old spark
// carries over from its last use.
#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Poolable.h"

namespace engine {
class ParticleEffect;
class TrailRenderer;
}  // namespace engine

namespace TowerDefense::Effects {

class PoolableEffect : public Core::Utilities::Poolable {
public:
    // Ends emission; particles already out live on.
    void StopAll();
    void TurnOffAllSystems();
    void TurnOnAllSystems();
    void Repool() override;

    bool effectsEnabled() const { return m_EffectsEnabled; }

protected:
    void CreationStep() override;

private:
    std::vector<engine::Ref<engine::ParticleEffect>> m_Systems;
    std::vector<engine::Ref<engine::TrailRenderer>> m_Trails;
    bool m_EffectsEnabled = true;
    static const engine::reflect::Register<PoolableEffect> s_registration;
};

}  // namespace TowerDefense::Effects
