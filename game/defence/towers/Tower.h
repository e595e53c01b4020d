#pragma once
// A tower the player builds: a targetable with an ordered list of levels. Only the current level exists,
// as a copy of its template made a child of the tower; upgrading or downgrading replaces it, keeping the
// tower's share of health. The level's affectors run only while waves are in play (SpawningEnemies and
// AllEnemiesSpawned), following the level manager's state changes.
//
// A placed tower occupies its cells of the placement area and blocks the navigation mesh (through the
// NavMeshObstacle of its template, or one it adds of its footprint's size); Remove (selling, or death)
// takes it out of play: `removed` is raised, the cells are cleared, the obstacle stops carving and the
// scene object is destroyed.
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/IntVector2.h"
#include "game/defence/agents/LevelState.h"
#include "game/defence/agents/Targetable.h"
#include "game/defence/towers/TowerLevel.h"

namespace TowerDefense::Towers::Placement {
class IPlacementArea;
}

namespace TowerDefense::Towers {

class Tower : public ActionGameFramework::Health::Targetable {
public:
    // Level templates in order; index 0 is built on purchase.
    std::vector<engine::Ref<TowerLevel>> levels;
    // Also the key in the tower library.
    std::string towerName;
    // Footprint in cells.
    Core::Utilities::IntVector2 dimensions = Core::Utilities::IntVector2::one;
    engine::LayerMask enemyLayerMask = engine::kAllLayers;

    int currentLevel() const { return m_CurrentLevel; }
    TowerLevel* currentTowerLevel() const { return m_CurrentTowerLevel.get(); }
    const Core::Utilities::IntVector2& gridPosition() const { return m_GridPosition; }
    // The area the tower stands on, or nullptr.
    Placement::IPlacementArea* placementArea() const;

    int levelCount() const { return static_cast<int>(levels.size()); }
    bool isAtMaxLevel() const { return m_CurrentLevel + 1 >= levelCount(); }
    // The placement ghost template of the current level (of level 0 before the tower is placed).
    engine::SceneObject* towerGhostPrefab() const;
    // The cost of level 0.
    int purchaseCost() const;

    // Places and arms a newly bought tower on `targetArea` [opt] at cell `destination`: its cells
    // occupied, level 0 built at full health, affectors on only during waves.
    virtual void Initialize(Placement::IPlacementArea* targetArea,
                            const Core::Utilities::IntVector2& destination);
    // Level changes; true when one was made (never once the tower is out of play).
    virtual bool UpgradeTower();
    virtual bool DowngradeTower();
    // Any level, lower ones too; false for a level outside the list or when the tower is at its maximum.
    virtual bool UpgradeTowerToLevel(int level);
    // The cost of the next level, or -1 at the maximum.
    int GetCostForNextLevel() const;
    // Money returned on selling: while building, everything paid for levels 0..level; once the waves have
    // started, the current level's sell value.
    int GetSellLevel() const;
    int GetSellLevel(int level) const;
    // Removes the tower (the HUD pays the sell value first).
    void Sell();
    void KillTower();
    void Remove() override;

protected:
    void DestructionStep() override;
    void SetLevel(int level);
    virtual void ScaleHealth();
    virtual void OnLevelStateChanged(Level::LevelState previous, Level::LevelState current);

private:
    static bool WavesInPlay(Level::LevelState state);
    // No level manager: no waves.
    static bool WavesInPlay();
    void EnsureNavigationObstacle();
    void StopListeningToLevel();

    int m_CurrentLevel = 0;
    engine::Ref<TowerLevel> m_CurrentTowerLevel;
    Core::Utilities::IntVector2 m_GridPosition;
    // The area as the object it is (a placement component), so a destroyed area reads empty.
    engine::Ref<engine::Object> m_PlacementAreaObject;
    Placement::IPlacementArea* m_PlacementArea = nullptr;
    bool m_Removed = false;
    static const engine::reflect::Register<Tower> s_registration;
};

}  // namespace TowerDefense::Towers
