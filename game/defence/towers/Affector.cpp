/*
 * Gives an affector its alignment and the layers it treats as enemies, both set through
 * Initialize.
 */
#include "game/defence/towers/Affector.h"

namespace TowerDefense::Affectors {

const engine::reflect::Register<Affector> Affector::s_registration =
    engine::reflect::Register<Affector>("TowerDefense::Affectors::Affector")
        .Field("description", &Affector::description)
        .Field("enemyMask", &Affector::m_EnemyMask);

void Affector::Initialize(const Core::Health::IAlignmentProvider* affectorAlignment, engine::LayerMask mask) {
    m_Alignment = affectorAlignment;
    // Replaces whatever mask the registered enemyMask field held.
    m_EnemyMask = mask;
}

void Affector::Initialize(const Core::Health::IAlignmentProvider* affectorAlignment) {
    // Without a mask no layer is filtered out.
    Initialize(affectorAlignment, engine::kAllLayers);
}

}  // namespace TowerDefense::Affectors
