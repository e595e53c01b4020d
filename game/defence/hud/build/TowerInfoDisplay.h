#pragma once
// The information block of a tower at one of its levels: name, description, damage per second, level,
// health, footprint, upgrade cost and sell value, and what each of the level's affectors does (its
// description, or its display format filled in: "<b>Slow Factor:</b> 0.5"), each written only to a label
// that is there.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerInfoDisplay : public engine::Component {
public:
    // All optional.
    engine::Ref<engine::Text> towerName;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> dps;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> health;
    engine::Ref<engine::Text> dimensions;
    engine::Ref<engine::Text> upgradeCost;
    engine::Ref<engine::Text> sellPrice;
    // One line per affector that has something to say; a rich text label shows their markup.
    engine::Ref<engine::Text> effects;

    // At the tower's current level.
    void Show(Towers::Tower& tower);
    // A level beyond the tower's last shows nothing. The upgrade cost keeps its text at the last level.
    void Show(Towers::Tower& tower, int levelOfTower);

private:
    static const engine::reflect::Register<TowerInfoDisplay> s_registration;
};

}  // namespace TowerDefense::UI::HUD
