/*
 * Page operations hand a page field to ChangePageChecked, which passes the page to the inherited
 * ChangePage or logs the name of an empty field. Activation opens the start page the same way, and
 * each frame checks the back key. Link operations pick a pointer to an AppInfo string, by platform
 * for the stores, and have the application open that address. A missing page, AppInfo or
 * SoundManager stops only the step that needs it.
 */
#include "game/menu/TowerDefenseMainMenu.h"

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "game/app/AppInfo.h"
#include "game/core/SoundManager.h"
#include "game/menu/LevelSelectPages.h"
#include "game/menu/OptionsMenu.h"

namespace TowerDefense::UI::HUD {

namespace {
using Link = std::string _Vantor::AppInfo::*;

// The link is a pointer to a string member, so callers can name an address without holding an
// AppInfo. It is applied only after the null check; linkName serves the warning alone.
void OpenAppLink(Link link, const char* linkName) {
    _Vantor::AppInfo* info = _Vantor::AppInfo::Instance();
    if (!info) {
        engine::log::Warning("[UI] No app information in the game: cannot open {}", linkName);
        return;
    }
    engine::Engine::Current().app().OpenAddress(info->*link);
}

// The store address for the platform the game runs on; none where there is no store.
std::optional<Link> StoreLink(Link android, Link iphone) {
    // The choice is made between member pointers, so no AppInfo is needed yet. On a desktop the
    // default case gives no link and the callers open nothing.
    switch (engine::Engine::Current().app().platform()) {
        case engine::Platform::Android:
            return android;
        case engine::Platform::IPhone:
            return iphone;
        default:
            return std::nullopt;
    }
}
}  // namespace

// Starts from the root, so an object at any depth of the menu reaches the same navigator. Callers
// must test for null, as OpenStoryMode does.
TowerDefenseMainMenu* TowerDefenseMainMenu::Of(engine::SceneObject& object) {
    return object.root().GetComponent<TowerDefenseMainMenu>();
}

void TowerDefenseMainMenu::FirstActivation() {
    Core::UI::MainMenu::FirstActivation();
    ButtonSound();
    // The checked path makes an empty StartMenu an error in the log instead of a null page handed
    // to ChangePage.
    ChangePageChecked(StartMenu.get(), "StartMenu");
}

void TowerDefenseMainMenu::FrameStep() {
    if (!engine::Engine::Current().input().backPressed()) return;
    // The first test covers a menu with no current page: if StartMenu were empty too, the two
    // could compare equal and the back key would quit. With it, that case goes to Back().
    if (m_CurrentPage && m_CurrentPage == StartMenu)
        engine::Engine::Current().app().Quit();
    else
        Back();
}

// On an empty field this returns before ChangePage, so the page on view stays. The field text is
// only for the log and should match the member's name.
void TowerDefenseMainMenu::ChangePageChecked(Core::UI::IMainMenuPage* page, const char* field) {
    if (!page) {
        engine::log::Error("[UI] The main menu has no page in '{}'", field);
        return;
    }
    ChangePage(page);
}

// The pattern of the page operations below: the sound does not depend on the page being set,
// because Open merely logs an empty field and returns.
void TowerDefenseMainMenu::ShowStartMenuScreen() {
    ButtonSound();
    Open(StartMenu, "StartMenu");
}

void TowerDefenseMainMenu::ShowMainMenuScreen() {
    ButtonSound();
    Open(MainMenu, "MainMenu");
}

void TowerDefenseMainMenu::ShowModeMenu() {
    Open(ModeSelectMenu, "ModeSelectMenu");
    ButtonSound();
}

void TowerDefenseMainMenu::ShowPlayerSelection() {
    ButtonSound();
    Open(playerSelection, "playerSelection");
}

// Open converts the page pointer to IMainMenuPage, which needs the complete class. The menu's
// header only forward-declares the level pages and OptionsMenu, so their definitions must stay
// included here.
void TowerDefenseMainMenu::ShowLevelSelectMenu() {
    ButtonSound();
    Open(levelSelectMenu, "levelSelectMenu");
}

void TowerDefenseMainMenu::ShowHuntingLevels() {
    ButtonSound();
    Open(huntingLevelsScreen, "huntingLevelsScreen");
}

void TowerDefenseMainMenu::ShowDefenceLevels() {
    ButtonSound();
    Open(defenceLevelsScreen, "defenceLevelsScreen");
}

void TowerDefenseMainMenu::ShowOptionsMenu() {
    ButtonSound();
    Open(optionsMenu, "optionsMenu");
}

void TowerDefenseMainMenu::ShowShopMenu() {
    ButtonSound();
    Open(ShopSelectMenu, "ShopSelectMenu");
}

void TowerDefenseMainMenu::OpenChestPage() {
    ButtonSound();
    Open(chestPage, "chestPage");
}

void TowerDefenseMainMenu::OpenSpinPage() {
    ButtonSound();
    Open(spinPage, "spinPage");
}

void TowerDefenseMainMenu::OpenRewardPage() {
    ButtonSound();
    Open(rewardPage, "rewardPage");
}

void TowerDefenseMainMenu::OpenModelWindow() {
    ButtonSound();
    Open(modelWindow, "modelWindow");
}

void TowerDefenseMainMenu::OpenRewardsCalendar() {
    ButtonSound();
    Open(rewardsCalendar, "rewardsCalendar");
}

// Unlike the other page operations it plays no sound, so a caller that wants one has to call
// ButtonSound itself.
void TowerDefenseMainMenu::ShowLoadingMenu() {
    Open(loadingMenu, "loadingMenu");
}

// Takes the loading page from the navigator on the root object, not from this instance's own
// field. A missing navigator and an empty loadingMenu both end as a null pointer, so one error
// covers both.
void TowerDefenseMainMenu::OpenStoryMode() {
    ButtonSound();
    TowerDefenseMainMenu* menu = Of(sceneObject());
    LoadingMenu* loading = menu ? menu->loadingMenu.get() : nullptr;
    if (!loading) {
        engine::log::Error("[UI] No loading page on the main menu of '{}': cannot open the story mode",
                           sceneObject().path());
        return;
    }
    loading->Load("StoryMode");
}

void TowerDefenseMainMenu::QuitGame() {
    engine::Engine::Current().app().Quit();
    engine::log::Info("Quit");
}

// On Android this opens PLAYSTORE_LINK, on an iPhone APPSTORE_LINK. Elsewhere StoreLink is empty
// and the press gives just the sound, without a warning.
void TowerDefenseMainMenu::RateApp() {
    ButtonSound();
    if (const auto link = StoreLink(&_Vantor::AppInfo::PLAYSTORE_LINK, &_Vantor::AppInfo::APPSTORE_LINK))
        OpenAppLink(*link, "the store page");
}

void TowerDefenseMainMenu::ShowOtherGames() {
    ButtonSound();
    if (const auto link =
            StoreLink(&_Vantor::AppInfo::PLAYSTORE_HOMEPAGE, &_Vantor::AppInfo::APPSTORE_HOMEPAGE))
        OpenAppLink(*link, "the store's home page");
}

// The social pages do not depend on the platform, so they bypass StoreLink and pass their member
// straight to OpenAppLink.
void TowerDefenseMainMenu::OpenFacebookPage() {
    ButtonSound();
    OpenAppLink(&_Vantor::AppInfo::FACEBOOK_LINK, "FACEBOOK_LINK");
}

void TowerDefenseMainMenu::OpenTwitterPage() {
    ButtonSound();
    OpenAppLink(&_Vantor::AppInfo::TWITTER_LINK, "TWITTER_LINK");
}

void TowerDefenseMainMenu::OpenYoutubePage() {
    ButtonSound();
    OpenAppLink(&_Vantor::AppInfo::YOUTUBE_PAGE_LINK, "YOUTUBE_PAGE_LINK");
}

void TowerDefenseMainMenu::OpenInstagramPage() {
    ButtonSound();
    OpenAppLink(&_Vantor::AppInfo::INSTAGRAM_PAGE_LINK, "INSTAGRAM_PAGE_LINK");
}

// Does nothing without a SoundManager, so the operations that call it first still go on to their
// page or link.
void TowerDefenseMainMenu::ButtonSound() {
    if (_Vantor::SoundManager* sounds = _Vantor::SoundManager::Instance())
        sounds->PlaySound(sounds->button, false, true, 1);
}

using Menu = TowerDefenseMainMenu;
// The strings are the registered names, separate from the C++ identifiers: renaming a member does
// not change its string. A new page needs its field and its operation added here as well.
const engine::reflect::Register<Menu> Menu::s_registration =
    engine::reflect::Register<Menu>("TowerDefense::UI::HUD::TowerDefenseMainMenu")
        .Base<Core::UI::MainMenu>()
        .Field("StartMenu", &Menu::StartMenu)
        .Field("MainMenu", &Menu::MainMenu)
        .Field("loadingMenu", &Menu::loadingMenu)
        .Field("optionsMenu", &Menu::optionsMenu)
        .Field("levelSelectMenu", &Menu::levelSelectMenu)
        .Field("playerSelection", &Menu::playerSelection)
        .Field("ShopSelectMenu", &Menu::ShopSelectMenu)
        .Field("ModeSelectMenu", &Menu::ModeSelectMenu)
        .Field("huntingLevelsScreen", &Menu::huntingLevelsScreen)
        .Field("defenceLevelsScreen", &Menu::defenceLevelsScreen)
        .Field("modelWindow", &Menu::modelWindow)
        .Field("chestPage", &Menu::chestPage)
        .Field("rewardPage", &Menu::rewardPage)
        .Field("spinPage", &Menu::spinPage)
        .Field("rewardsCalendar", &Menu::rewardsCalendar)
        .Operation("ShowStartMenuScreen", &Menu::ShowStartMenuScreen)
        .Operation("ShowMainMenuScreen", &Menu::ShowMainMenuScreen)
        .Operation("ShowModeMenu", &Menu::ShowModeMenu)
        .Operation("ShowPlayerSelection", &Menu::ShowPlayerSelection)
        .Operation("ShowLevelSelectMenu", &Menu::ShowLevelSelectMenu)
        .Operation("ShowHuntingLevels", &Menu::ShowHuntingLevels)
        .Operation("ShowDefenceLevels", &Menu::ShowDefenceLevels)
        .Operation("ShowOptionsMenu", &Menu::ShowOptionsMenu)
        .Operation("ShowShopMenu", &Menu::ShowShopMenu)
        .Operation("OpenChestPage", &Menu::OpenChestPage)
        .Operation("OpenSpinPage", &Menu::OpenSpinPage)
        .Operation("OpenRewardPage", &Menu::OpenRewardPage)
        .Operation("OpenModelWindow", &Menu::OpenModelWindow)
        .Operation("OpenRewardsCalendar", &Menu::OpenRewardsCalendar)
        .Operation("ShowLoadingMenu", &Menu::ShowLoadingMenu)
        .Operation("OpenStoryMode", &Menu::OpenStoryMode)
        .Operation("QuitGame", &Menu::QuitGame)
        .Operation("RateApp", &Menu::RateApp)
        .Operation("ShowOtherGames", &Menu::ShowOtherGames)
        .Operation("OpenFacebookPage", &Menu::OpenFacebookPage)
        .Operation("OpenTwitterPage", &Menu::OpenTwitterPage)
        .Operation("OpenYoutubePage", &Menu::OpenYoutubePage)
        .Operation("OpenInstagramPage", &Menu::OpenInstagramPage)
        .Operation("ButtonSound", &Menu::ButtonSound);

}  // namespace TowerDefense::UI::HUD
