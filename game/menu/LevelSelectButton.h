#pragma once
// One button of a level-selection page. A playable button shows its level's title, description and the
// stars earned, and starts the level through the menu's loading page; a locked one only plays the locked
// sound.
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/LevelItem.h"

namespace TowerDefense::UI {

class LevelSelectButton : public engine::Component {
public:
    engine::Ref<engine::Text> titleDisplay;
    engine::Ref<engine::Text> description;
    // On a locked button: what unlocks its level. Optional.
    engine::Ref<engine::Text> unlockHint;
    // Picture name given to the slots of the stars earned.
    std::string starAchieved;
    // The star slots in order. [Limit: at least 3]
    std::vector<engine::Ref<engine::Image>> stars;

    // Takes `item` as the level of this button and shows it; without a title label the button stays
    // without a level.
    void Initialize(const Core::Game::LevelItem& item);
    // Writes what unlocks the level on the unlockHint label, when there is one.
    void ShowUnlockHint(const std::string& hint);
    // Bound to the playable button.
    void ButtonClicked();
    // Bound to the locked button.
    void LockedLevelButton();

    engine::Button* button();

protected:
    void DestructionStep() override;

private:
    void ShowStars();
    // Stores the level's number, counted from 0, under "LevelNumber" and loads its scene; an id that is
    // not a decimal number is logged and starts nothing.
    void StartLevel();

    engine::Ref<engine::Button> m_Button;
    std::optional<Core::Game::LevelItem> m_Item;

    static const engine::reflect::Register<LevelSelectButton> s_registration;
};

}  // namespace TowerDefense::UI
