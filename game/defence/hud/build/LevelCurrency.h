#pragma once
// The level currency as a HUD piece holds it: through the level manager that owns it, so that it reads as
// gone once that manager is (a HUD piece may outlive it while the level scene unloads).
#include "engine/object/Ref.h"
#include "game/data/Currency.h"
#include "game/defence/agents/LevelManager.h"

namespace TowerDefense::UI::HUD {

class LevelCurrency {
public:
    // Takes the currency of the level manager of the scene; false when there is none.
    bool Take() {
        m_LevelManager = Level::LevelManager::instance();
        return static_cast<bool>(m_LevelManager);
    }
    // nullptr before Take, without a level manager, or once it is gone.
    Core::Economy::Currency* get() const { return m_LevelManager ? m_LevelManager->currency() : nullptr; }
    Core::Economy::Currency* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<Level::LevelManager> m_LevelManager;
};

}  // namespace TowerDefense::UI::HUD
