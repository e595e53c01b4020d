#pragma once
// One level of a tower: the template whose copy is the tower's live child while the tower is at this
// level. It carries the level's model and affectors and names the data record with its cost, sell value,
// health and texts. The tower initialises it (side and enemy layers for every affector) and switches its
// affectors on while waves are in play.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/towers/TowerLevelData.h"

namespace Core::Health {
class IAlignmentProvider;
}
namespace TowerDefense::Affectors {
class Affector;
}

namespace TowerDefense::Towers {

class ITowerRadiusProvider;
class Tower;

class TowerLevel : public engine::Component {
public:
    // The placement ghost template the HUD shows while this level is being placed.
    engine::Ref<engine::SceneObject> towerGhostPrefab;
    // [opt] Copied as a child when the level object first becomes active.
    engine::Ref<engine::SceneObject> buildEffectPrefab;
    engine::Ref<Data::TowerLevelData> levelData;
    // The enemy layers handed to the affectors.
    engine::LayerMask mask = engine::kAllLayers;

    // Reads of levelData (0 or empty without one).
    int cost() const;
    int sell() const;
    int maxHealth() const;
    int startingHealth() const;
    std::string description() const;
    std::string upgradeDescription() const;
    // Every affector of the level object and its children (inactive ones too), found on first use.
    const std::vector<engine::Ref<Affectors::Affector>>& Affectors();
    Tower* parentTower() const { return m_ParentTower.get(); }

    virtual void Initialize(Tower& tower, engine::LayerMask enemyMask,
                            const Core::Health::IAlignmentProvider* alignment);
    void SetAffectorState(bool enabled);
    // The affectors whose range the HUD can show.
    std::vector<ITowerRadiusProvider*> GetRadiusVisualizers();
    // Damage per second of the attack affectors with a damaging projectile.
    float GetTowerDps();
    // Kills the tower (for designer event lists).
    void Kill();

protected:
    void CreationStep() override;
    void FirstActivation() override;

private:
    engine::Ref<Tower> m_ParentTower;
    // Not reflected: a copy starts without it and finds its own affectors.
    std::vector<engine::Ref<Affectors::Affector>> m_Affectors;
    bool m_AffectorsFound = false;
    static const engine::reflect::Register<TowerLevel> s_registration;
};

}  // namespace TowerDefense::Towers
