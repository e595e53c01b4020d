/*
 * Assembles the profile, sound and scene surroundings that the menu code expects, then lets tests
 * drive the real menu. The constructor fills the profile and registers scene builders; OpenMenu
 * loads "MainMenu", which runs BuildMenu, and the first frame shows the start page. Level lists,
 * mixer, clips and button templates are owned by the fixture and passed on as plain pointers, so
 * that they serve every menu scene a test loads. Buttons, sliders and the dropdown reach their
 * handlers through stored calls, which name a component type and an operation as text.
 */
#pragma once
// A test engine with the profile (story levels "1".."4", hunting levels "1" and "2", defence levels "101"
// and "102"), a mixer for its
// volumes, a sound manager whose effects can be listened to, and a main-menu scene built the way the
// shipped one is: a navigator on the root object, each page a child with its own canvas.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/reflect/TemplateCopy.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/core/SoundManager.h"
#include "game/level/LoadingMenu.h"
#include "game/menu/LevelSelectButton.h"
#include "game/menu/LevelSelectPages.h"
#include "game/menu/OptionsMenu.h"
#include "game/menu/TowerDefenseMainMenu.h"
#include "tests/game/level/ProfileFixture.h"

namespace testing_support {

// Level pages take their state from the profile and the lists when the menu is built. A test
// therefore completes levels or edits a list first and calls OpenMenu afterwards, and calls it
// again to see later progress.
class MenuTest : public ProfileTest {
protected:
    using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

    MenuTest() {
        // Adds a fourth level to the inherited story list. OnAfterLoad follows every edit of a
        // list's levels, here and in the tests, so keep that order when adding one.
        story->levels.push_back({"4", "Frost Hollow", "Ice caves", "Level4", 10, 100});
        story->OnAfterLoad();
        hunting->SetName("HuntingLevels");
        hunting->levels = {{"1", "Boar Woods", "First hunt", "Hunt1", 10, 20},
                           {"2", "Stag Fields", "Second hunt", "Hunt2", 10, 20}};
        hunting->OnAfterLoad();
        // The profile's field for the hunting list is levelList1. It gets a plain pointer, and the
        // fixture stays the owner.
        profile().levelList1 = hunting.get();
        defence->SetName("DefenceLevels");
        defence->levels = {{"101", "Mossy Ford", "First defence", "Defence1", 10, 20},
                           {"102", "Ashen Pass", "Second defence", "Defence2", 10, 20}};
        defence->OnAfterLoad();
        profile().defenceLevelList = defence.get();
        // These names must equal the three parameter names given to the profile just below; the
        // text is all that ties a volume to its mixer entry.
        mixer->exposedParameters = {{"Master", 0}, {"Effects", 0}, {"Music", 0}};
        profile().gameMixer = mixer.get();
        profile().masterVolumeParameter = "Master";
        profile().sfxVolumeParameter = "Effects";
        profile().musicVolumeParameter = "Music";
        AddSoundManager();
        // Must run before any menu scene is built, because AddLevelPage passes the addresses of
        // both templates to the pages and would otherwise pass null.
        BuildButtonTemplates();
        // Registering just stores the builder. BuildMenu runs at the load, so a test can still
        // change the lists or bindQualityHandler before it calls OpenMenu.
        engine().scenes().Register("MainMenu", [this](engine::Scene& s) { BuildMenu(s); });
        // Each level scene needs no more than to exist under its name: the tests start a level and
        // then compare the active scene's name.
        for (const char* level :
             {"Level1", "Level2", "Level3", "Level4", "Hunt1", "Hunt2", "Defence1", "Defence2", "StoryMode"})
            engine().scenes().Register(level, [](engine::Scene& s) { s.CreateObject("Ground"); });
    }

    // Loads the menu scene and runs its first frame (the navigator shows the start page).
    void OpenMenu() {
        ASSERT_TRUE(engine().scenes().LoadNow("MainMenu"));
        RunFrames(1);
    }

    // Looked up at each call and not kept, since every OpenMenu builds a new navigator. Don't hold
    // the reference across a scene load.
    Menu& menu() { return *scene().Find("Menu")->GetComponent<Menu>(); }
    // The name must be a direct child of "Menu" and Page a component on it, because the result is
    // dereferenced at once. The default fits the plain pages; special pages need their own type.
    template <typename Page = Core::UI::SimpleMainMenuPage>
    Page& page(const std::string& name) {
        return *scene().Find("Menu/" + name)->GetComponent<Page>();
    }
    // Asks the page's canvas, so this works for pages made by AddPage but not for one without a
    // canvas.
    bool Shown(const std::string& pageName) {
        return scene().Find("Menu/" + pageName)->GetComponent<engine::Canvas>()->shown();
    }
    // Names of the visited pages with the current one last, such as "Start", "Main", "Options". A
    // null entry appears as "(none)", so a comparison fails readably instead of crashing.
    std::vector<std::string> History() {
        std::vector<std::string> names;
        for (const auto& entry : menu().history())
            names.push_back(entry ? entry->sceneObject().name() : "(none)");
        return names;
    }
    std::string Label(const std::string& path) {
        return scene().Find(path)->GetComponent<engine::Text>()->text;
    }

    // Clips the sound manager's effect player played, oldest first.
    std::vector<std::string> Effects() {
        std::vector<std::string> clips;
        for (const auto& play : _Vantor::SoundManager::Instance()->sfxSource->played())
            clips.push_back(play.clip);
        return clips;
    }

    std::unique_ptr<Core::Game::LevelList> hunting = std::make_unique<Core::Game::LevelList>();
    std::unique_ptr<Core::Game::LevelList> defence = std::make_unique<Core::Game::LevelList>();
    std::unique_ptr<engine::AudioMixer> mixer = std::make_unique<engine::AudioMixer>();
    // The names given to these tones are the strings that Effects() returns.
    std::unique_ptr<engine::AudioClip> buttonClip = engine::AudioClip::Tone("button", 0.1f);
    std::unique_ptr<engine::AudioClip> backClip = engine::AudioClip::Tone("back", 0.1f);
    std::unique_ptr<engine::AudioClip> lockedClip = engine::AudioClip::Tone("locked", 0.1f);
    std::unique_ptr<engine::SceneObject> playableTemplate;
    std::unique_ptr<engine::SceneObject> lockedTemplate;
    // Bind the quality dropdown's change to the options page's quality handler.
    bool bindQualityHandler = true;

private:
    void AddSoundManager() {
        // Inactive until both players and the three clips are set, so that the manager never wakes
        // half wired. The tests reach it through Instance(), also after OpenMenu has loaded
        // another scene.
        auto& object = scene().CreateObject("SoundManager", false);
        auto& manager = object.AddComponent<_Vantor::SoundManager>();
        manager.bgmSource = &object.CreateChild("Music").AddComponent<engine::SoundPlayer>();
        manager.sfxSource = &object.CreateChild("Effects").AddComponent<engine::SoundPlayer>();
        manager.button.clip = buttonClip.get();
        manager.backButtonSound.clip = backClip.get();
        manager.lockedButtonSound.clip = lockedClip.get();
        object.SetActive(true);
        RunFrames(1);
    }

    // Type and operation are plain text that the compiler can't check: they must match the
    // handler's class and method letter for letter, odd spellings included. A caller whose handler
    // takes the event's value sets passEventArgument afterwards.
    static engine::StoredCall Call(engine::SceneObject& target, const char* type, const char* operation) {
        engine::StoredCall call;
        call.target = &target;
        call.component = type;
        call.operation = operation;
        return call;
    }

    // Builds the two objects the level pages make their buttons from; neither belongs to a scene.
    // Their names matter, because the tests tell a playable button from a locked one by the start
    // of its name.
    void BuildButtonTemplates() {
        playableTemplate = std::make_unique<engine::SceneObject>("LevelButton");
        auto& button = playableTemplate->AddComponent<engine::Button>();
        auto& level = playableTemplate->AddComponent<TowerDefense::UI::LevelSelectButton>();
        // The target is the template itself. A click on a button in a page has to act on that
        // button's own level, so copying must redirect this target to the copy.
        button.onClick.calls.push_back(
            Call(*playableTemplate, "TowerDefense::UI::LevelSelectButton", "ButtonClicked"));
        level.titleDisplay = &playableTemplate->CreateChild("Title").AddComponent<engine::Text>();
        level.description = &playableTemplate->CreateChild("Description").AddComponent<engine::Text>();
        level.starAchieved = "star-gold";
        // Each star starts grey and an earned one takes the starAchieved picture. The order in the
        // list is the order of earning: two stars give gold, gold, grey.
        for (int i = 0; i < 3; ++i) {
            auto& star =
                playableTemplate->CreateChild("Star" + std::to_string(i)).AddComponent<engine::Image>();
            star.picture = "star-grey";
            level.stars.emplace_back(&star);
        }
        // A scale other than 1 makes it visible whether the page sets its buttons back to 1.
        playableTemplate->transform().SetLocalScale(glm::vec3(2.0f));
        lockedTemplate = std::make_unique<engine::SceneObject>("LockedButton");
        auto& locked = lockedTemplate->AddComponent<engine::Button>();
        // Needed although a locked button has no title, description or stars: its click handler
        // lives on this component.
        lockedTemplate->AddComponent<TowerDefense::UI::LevelSelectButton>();
        locked.onClick.calls.push_back(
            Call(*lockedTemplate, "TowerDefense::UI::LevelSelectButton", "LockedLevelButton"));
    }

    // Adds a child of the menu root whose name becomes part of the path that page() and Shown()
    // use. The canvas is switched off before the page component is added, so every page starts
    // hidden and the navigator alone decides which one shows.
    template <typename Page>
    Page& AddPage(engine::SceneObject& root, const std::string& name) {
        auto& object = root.CreateChild(name);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetEnabled(false);
        auto& page = object.AddComponent<Page>();
        page.canvas = &canvas;
        return page;
    }

    template <typename Page>
    Page& AddLevelPage(engine::SceneObject& root, const std::string& name) {
        auto& page = AddPage<Page>(root, name);
        engine::SceneObject& object = page.sceneObject();
        engine::SceneObject& row = object.CreateChild("Row");
        page.layout = &row.AddComponent<engine::LayoutGroup>();
        // The spacer is in the row before any button exists, so a page that adds its buttons
        // behind it must move it to the end again.
        page.rightBuffer = &row.CreateChild("Spacer");
        page.backButton = &object.CreateChild("Back").AddComponent<engine::Button>();
        // The first template is for playable levels, the second for locked ones. The page keeps
        // pointers to both, and the fixture owns them.
        page.selectionPrefab = playableTemplate.get();
        page.lockPrefab = lockedTemplate.get();
        return page;
    }

    // Fills the navigator's page fields while the scene is being built, since the start page is
    // shown in the first frame after it. A page left out here would be null in the navigator.
    void BuildMenu(engine::Scene& s) {
        auto& root = s.CreateObject("Menu");
        auto& menu = root.AddComponent<Menu>();
        auto& start = AddPage<Core::UI::SimpleMainMenuPage>(root, "Start");
        start.spinCurrencyText = &start.sceneObject().CreateChild("Spins").AddComponent<engine::Text>();
        menu.StartMenu = &start;
        auto& main = AddPage<Core::UI::SimpleMainMenuPage>(root, "Main");
        main.currencyText = &main.sceneObject().CreateChild("Coins").AddComponent<engine::Text>();
        main.gemsCurrencyText = &main.sceneObject().CreateChild("Gems").AddComponent<engine::Text>();
        menu.MainMenu = &main;
        auto& loading = AddPage<TowerDefense::UI::LoadingMenu>(root, "Loading");
        loading.loadingSlider = &loading.sceneObject().CreateChild("Bar").AddComponent<engine::Slider>();
        loading.loadingProgress = &loading.sceneObject().CreateChild("Progress").AddComponent<engine::Text>();
        menu.loadingMenu = &loading;
        auto& options = AddPage<TowerDefense::UI::OptionsMenu>(root, "Options");
        BuildOptions(options);
        menu.optionsMenu = &options;
        menu.levelSelectMenu = &AddLevelPage<TowerDefense::UI::LevelSelectScreen>(root, "Story");
        menu.huntingLevelsScreen = &AddLevelPage<TowerDefense::UI::LevelSelectHunting>(root, "Hunting");
        menu.defenceLevelsScreen = &AddLevelPage<TowerDefense::UI::LevelSelectDefence>(root, "Defence");
        auto& shop = AddPage<Core::UI::ShowShopMenu>(root, "Shop");
        // Sits on the page's own object, where the shop test looks for its triggers.
        shop.animator = &shop.sceneObject().AddComponent<engine::Animator>();
        menu.ShopSelectMenu = &shop;
        // Linked to no field of the navigator: ModeSelectMenu points to the separate "ModeChoice"
        // page, so a test has to show this one through the page itself.
        auto& mode = AddPage<Core::UI::ShowModeMenu>(root, "Mode");
        mode.currencyText = &mode.sceneObject().CreateChild("Coins").AddComponent<engine::Text>();
        menu.ModeSelectMenu = &AddPage<Core::UI::SimpleMainMenuPage>(root, "ModeChoice");
        auto& window = AddPage<Core::UI::ModelWindowScripts>(root, "Window");
        window.TitleText = &window.sceneObject().CreateChild("Title").AddComponent<engine::Text>();
        window.BodyText = &window.sceneObject().CreateChild("Body").AddComponent<engine::Text>();
        window.AcceptButtonText = &window.sceneObject().CreateChild("Accept").AddComponent<engine::Text>();
        window.DeclineButtonText = &window.sceneObject().CreateChild("Decline").AddComponent<engine::Text>();
        menu.modelWindow = &window;
        menu.playerSelection = &AddPage<Core::UI::SimpleMainMenuPage>(root, "Roster");
        menu.chestPage = &AddPage<Core::UI::SimpleMainMenuPage>(root, "Chest");
        menu.spinPage = &AddPage<Core::UI::SimpleMainMenuPage>(root, "Spin");
        menu.rewardPage = &AddPage<Core::UI::RewardUIWindow>(root, "Reward");
    }

    void BuildOptions(TowerDefense::UI::OptionsMenu& options) {
        auto& object = options.sceneObject();
        auto slider = [&](const char* name, const char* handler) -> engine::Slider& {
            auto& s = object.CreateChild(name).AddComponent<engine::Slider>();
            auto call = Call(object, "TowerDefense::UI::OptionsMenu", handler);
            // The three volume sliders share UpdateVolumes, which is called without a value. Other
            // handlers, such as LookSensitivity, get the slider's new value.
            call.passEventArgument = std::string(handler) != "UpdateVolumes";
            s.onValueChanged.calls.push_back(call);
            return s;
        };
        options.masterSlider = &slider("MasterSlider", "UpdateVolumes");
        options.sfxSlider = &slider("SfxSlider", "UpdateVolumes");
        options.musicSlider = &slider("MusicSlider", "UpdateVolumes");
        auto& sensitivity = slider("Sensitivity", "LookSensitivity");
        sensitivity.SetRange(1, 10);
        options.touchSensitivitySlider = &sensitivity;
        auto& quality = object.CreateChild("Quality").AddComponent<engine::Dropdown>();
        quality.options = {"Low", "Medium", "High"};
        // Without the flag the dropdown still exists with its options and is still assigned to the
        // page; just the call on change is missing.
        if (bindQualityHandler) {
            auto call = Call(object, "TowerDefense::UI::OptionsMenu", "QuailtySettings");
            call.passEventArgument = true;
            quality.onValueChanged.calls.push_back(call);
        }
        options.quailtyDropDown = &quality;
    }
};

}  // namespace testing_support
