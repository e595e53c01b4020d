#pragma once
// The game's main-menu navigator: holds every page of the menu scene and offers one operation per page for
// the buttons and the other screens, plays the button sound, starts the story scene through the loading
// page, quits, and opens the store, rating and social addresses of the app information. The back key
// returns to the previous page, and quits from the start page.
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/LoadingMenu.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuPages.h"
#include "game/menu/ModelWindowScripts.h"
#include "game/menu/SimpleMainMenuPage.h"

namespace TowerDefense::UI {
class OptionsMenu;
class LevelSelectScreen;
class LevelSelectHunting;
class LevelSelectDefence;
}  // namespace TowerDefense::UI

namespace TowerDefense::UI::HUD {

class TowerDefenseMainMenu : public Core::UI::MainMenu {
public:
    engine::Ref<Core::UI::SimpleMainMenuPage> StartMenu;
    engine::Ref<Core::UI::SimpleMainMenuPage> MainMenu;
    engine::Ref<LoadingMenu> loadingMenu;
    engine::Ref<OptionsMenu> optionsMenu;
    engine::Ref<LevelSelectScreen> levelSelectMenu;
    engine::Ref<Core::UI::SimpleMainMenuPage> playerSelection;
    engine::Ref<Core::UI::ShowShopMenu> ShopSelectMenu;
    // Any page: the shipped one shows the coins alone (ShowModeMenu).
    engine::Ref<Core::UI::IMainMenuPage> ModeSelectMenu;
    engine::Ref<LevelSelectHunting> huntingLevelsScreen;
    engine::Ref<LevelSelectDefence> defenceLevelsScreen;
    engine::Ref<Core::UI::ModelWindowScripts> modelWindow;
    engine::Ref<Core::UI::SimpleMainMenuPage> chestPage;
    engine::Ref<Core::UI::RewardUIWindow> rewardPage;
    engine::Ref<Core::UI::SimpleMainMenuPage> spinPage;
    // The reward calendar and the timed rewards of the daily-rewards package.
    engine::Ref<Core::UI::SimpleMainMenuPage> rewardsCalendar;

    void ShowStartMenuScreen();
    void ShowMainMenuScreen();
    void ShowModeMenu();
    void ShowPlayerSelection();
    void ShowLevelSelectMenu();
    void ShowHuntingLevels();
    void ShowDefenceLevels();
    void ShowOptionsMenu();
    void ShowShopMenu();
    void OpenChestPage();
    void OpenSpinPage();
    void OpenRewardPage();
    void OpenModelWindow();
    void OpenRewardsCalendar();
    void ShowLoadingMenu();
    void OpenStoryMode();
    void QuitGame();
    void RateApp();
    void ShowOtherGames();
    void OpenFacebookPage();
    void OpenTwitterPage();
    void OpenYoutubePage();
    void OpenInstagramPage();
    void ButtonSound();

    // The navigator of the menu that `object` belongs to (on its hierarchy's root object), or nullptr.
    static TowerDefenseMainMenu* Of(engine::SceneObject& object);

protected:
    void FirstActivation() override;
    void FrameStep() override;

private:
    // Changes to `page`, or logs which page field the scene left empty.
    void ChangePageChecked(Core::UI::IMainMenuPage* page, const char* field);
    template <typename Page>
    void Open(const engine::Ref<Page>& page, const char* field) {
        ChangePageChecked(page.get(), field);
    }

    static const engine::reflect::Register<TowerDefenseMainMenu> s_registration;
};

}  // namespace TowerDefense::UI::HUD
