/*
 * Starts a particle effect at a given point, moving the pooled copy before Play so that emission
 * begins there; a copy without a ParticleEffect is merely moved.
 */
#include "game/defence/agents/PooledEffect.h"

#include "engine/render/ParticleEffect.h"
#include "game/core/Poolable.h"

namespace Core::Health {

void PlayPooledEffect(engine::SceneObject& effectTemplate, const glm::vec3& position) {
    engine::SceneObject& effect = Core::Utilities::Poolable::TryGetPoolable(effectTemplate);
    effect.transform().SetPosition(position);
    if (auto* particles = effect.GetComponent<engine::ParticleEffect>()) particles->Play();
}

}  // namespace Core::Health
