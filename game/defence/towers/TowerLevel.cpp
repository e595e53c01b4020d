/*
 * Connects one level's data record and affectors to the tower that owns it. Affectors() gathers
 * the affectors once, and initialising, switching, range display and the damage figure all work
 * from that list. The tower calls Initialize on a fresh copy before SetAffectorState, so affectors
 * know their side and enemy layers before they are set running.
 */
#include "game/defence/towers/TowerLevel.h"

#include "engine/base/Log.h"
#include "engine/reflect/TemplateCopy.h"
#include "game/defence/towers/AttackAffector.h"
#include "game/defence/towers/Tower.h"

namespace TowerDefense::Towers {

const engine::reflect::Register<TowerLevel> TowerLevel::s_registration =
    engine::reflect::Register<TowerLevel>("TowerDefense::Towers::TowerLevel")
        .Field("towerGhostPrefab", &TowerLevel::towerGhostPrefab)
        .Field("buildEffectPrefab", &TowerLevel::buildEffectPrefab)
        .Field("levelData", &TowerLevel::levelData)
        .Field("mask", &TowerLevel::mask)
        .Field("m_ParentTower", &TowerLevel::m_ParentTower)
        .Operation("Kill", &TowerLevel::Kill);

int TowerLevel::cost() const {
    return levelData ? levelData->cost : 0;
}
int TowerLevel::sell() const {
    return levelData ? levelData->sell : 0;
}
int TowerLevel::maxHealth() const {
    return levelData ? levelData->maxHealth : 0;
}
int TowerLevel::startingHealth() const {
    return levelData ? levelData->startingHealth : 0;
}
std::string TowerLevel::description() const {
    return levelData ? levelData->description : std::string();
}
std::string TowerLevel::upgradeDescription() const {
    return levelData ? levelData->upgradeDescription : std::string();
}

// The flag, not the list's size, marks the search as done, so a level with no affectors is not
// searched again. Affectors added after the first call are not picked up, and callers test entries
// because a Ref can read empty.
const std::vector<engine::Ref<Affectors::Affector>>& TowerLevel::Affectors() {
    if (!m_AffectorsFound) {
        for (Affectors::Affector* affector : sceneObject().GetComponentsInChildren<Affectors::Affector>(true))
            m_Affectors.emplace_back(affector);
        m_AffectorsFound = true;
    }
    return m_Affectors;
}

void TowerLevel::Initialize(Tower& tower, engine::LayerMask enemyMask,
                            const Core::Health::IAlignmentProvider* alignment) {
    mask = enemyMask;
    for (const auto& affector : Affectors())
        if (affector) affector->Initialize(alignment, mask);
    m_ParentTower = &tower;
}

void TowerLevel::SetAffectorState(bool enabled) {
    for (const auto& affector : Affectors())
        if (affector) affector->SetEnabled(enabled);
}

std::vector<ITowerRadiusProvider*> TowerLevel::GetRadiusVisualizers() {
    std::vector<ITowerRadiusProvider*> providers;
    for (const auto& affector : Affectors())
        if (auto* provider = dynamic_cast<ITowerRadiusProvider*>(affector.get()))
            providers.push_back(provider);
    return providers;
}

float TowerLevel::GetTowerDps() {
    float dps = 0;
    for (const auto& affector : Affectors()) {
        auto* attack = dynamic_cast<Affectors::AttackAffector*>(affector.get());
        // Projectiles of 5 damage at rate 2 and of 3 damage at rate 1 add up to 13. Affectors of
        // other kinds, or without such a projectile, add nothing.
        if (attack && attack->damagerProjectile()) dps += attack->GetProjectileDamage() * attack->fireRate;
    }
    return dps;
}

void TowerLevel::Kill() {
    // Does nothing until Initialize has set the parent.
    if (m_ParentTower) m_ParentTower->KillTower();
}

void TowerLevel::CreationStep() {
    engine::Component::CreationStep();
    // Only reported: the level goes on working, with the getters above returning 0 or empty text.
    if (!levelData) engine::log::Error("[TOWER] Tower level {} has no levelData", sceneObject().path());
}

void TowerLevel::FirstActivation() {
    if (buildEffectPrefab) engine::CopyFromTemplate(*buildEffectPrefab, sceneObject());
}

}  // namespace TowerDefense::Towers
