#pragma once
// The level-selection pages of the main menu: the story, hunting and defence levels of the profile
// manager. Each builds its buttons once, when it first becomes active: the first level is always playable,
// every later one only when the level before it in the list has at least 2 stars; the others get a
// locked button, which says what unlocks it. The buttons are linked left and right for keyboard and
// controller navigation.
#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "game/data/LevelList.h"
#include "game/menu/SimpleMainMenuPage.h"

namespace TowerDefense::UI {

class LevelSelectPage : public Core::UI::SimpleMainMenuPage {
public:
    // Templates of a LevelSelectButton: for a playable level and for a locked one.
    engine::Ref<engine::SceneObject> selectionPrefab;
    engine::Ref<engine::SceneObject> lockPrefab;
    engine::Ref<engine::LayoutGroup> layout;
    // Optional spacer kept after the last button.
    engine::Ref<engine::SceneObject> rightBuffer;
    // Left neighbour of the first level button.
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::AnimationPlayer> cameraAnimator;
    std::string enterCameraAnim;
    std::string exitCameraAnim;
    // What a locked button says unlocks it: {0} the previous level's id, {1} the stars it needs, {2} the
    // previous level's name. The story and hunting pages unlock by the stars of a story level (hunting
    // levels share the progress of the story level of the same id); the defence page by its own levels.
    std::string unlockHintFormat = "Win story level {0} with {1} stars";

    void Show() override;
    void Hide() override;

    const std::vector<engine::Ref<engine::Button>>& buttons() const { return m_Buttons; }

protected:
    void FirstActivation() override;
    // The list this page shows, from the profile manager.
    virtual Core::Game::LevelList* PageList() const = 0;

    engine::Ref<Core::Game::LevelList> m_LevelList;
    std::vector<engine::Ref<engine::Button>> m_Buttons;

private:
    void BuildButtons();
    engine::SceneObject& AddButton(const engine::SceneObject& prefab, const Core::Game::LevelItem* item);
    std::string UnlockHint(const Core::Game::LevelItem& previous) const;
    void LinkNavigation();
    static void PlayCamera(engine::AnimationPlayer* player, const std::string& clip);
};

class LevelSelectScreen : public LevelSelectPage {
public:
    void Show() override;

protected:
    Core::Game::LevelList* PageList() const override;
};

class LevelSelectHunting : public LevelSelectPage {
protected:
    Core::Game::LevelList* PageList() const override;
};

class LevelSelectDefence : public LevelSelectPage {
protected:
    Core::Game::LevelList* PageList() const override;
};

}  // namespace TowerDefense::UI
