#pragma once
// A test engine with the player's profile and a main menu holding a start page, a shop page and the
// message window with its labels and two buttons, as the economy screens find them in the menu scene.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/object/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuPages.h"
#include "game/menu/ModelWindowScripts.h"
#include "game/menu/SimpleMainMenuPage.h"
#include "game/menu/TowerDefenseMainMenu.h"
#include "tests/game/level/ProfileFixture.h"

namespace testing_support {

class MenuTest : public ProfileTest {
protected:
    // Builds the menu in a fresh "MainMenu" scene; `extra` adds the screen under test to the same root.
    void LoadMenu(const std::function<void(engine::Scene&, engine::SceneObject& root)>& extra) {
        LoadScene("MainMenu", [this, extra](engine::Scene& s) {
            engine::SceneObject& root = s.CreateObject("Menu");
            const auto child = [&s](const char* name, engine::SceneObject& parent) -> engine::SceneObject& {
                engine::SceneObject& object = s.CreateObject(name);
                object.SetParent(&parent, false);
                return object;
            };
            menu = &root.AddComponent<TowerDefense::UI::HUD::TowerDefenseMainMenu>();
            startPage = &child("Start", root).AddComponent<Core::UI::SimpleMainMenuPage>();
            shopPage = &child("Shop", root).AddComponent<Core::UI::ShowShopMenu>();
            shopPage->animator = &shopPage->sceneObject().AddComponent<engine::Animator>();
            rewardPage = &child("RewardPage", root).AddComponent<Core::UI::RewardUIWindow>();
            menu->rewardPage = rewardPage;
            engine::SceneObject& windowObject = child("Window", root);
            window = &windowObject.AddComponent<Core::UI::ModelWindowScripts>();
            window->TitleText = &child("Title", windowObject).AddComponent<engine::Text>();
            window->BodyText = &child("Body", windowObject).AddComponent<engine::Text>();
            accept = &child("Accept", windowObject).AddComponent<engine::Button>();
            decline = &child("Decline", windowObject).AddComponent<engine::Button>();
            window->AcceptButton = accept;
            window->DeclineButton = decline;
            window->AcceptButtonText =
                &child("AcceptText", accept->sceneObject()).AddComponent<engine::Text>();
            window->DeclineButtonText =
                &child("DeclineText", decline->sceneObject()).AddComponent<engine::Text>();
            menu->StartMenu = startPage;
            menu->ShopSelectMenu = shopPage;
            menu->modelWindow = window;
            extra(s, root);
        });
        RunFrames(1);
    }

    // The page on top of the menu's history, or nullptr.
    Core::UI::IMainMenuPage* CurrentPage() const {
        return menu->history().empty() ? nullptr : menu->history().back().get();
    }

    // Title, body, accept caption and decline caption of the message window, joined by " | ".
    std::string WindowTexts() const {
        return window->TitleText->text + " | " + window->BodyText->text + " | " +
               window->AcceptButtonText->text + " | " + window->DeclineButtonText->text;
    }

    TowerDefense::UI::HUD::TowerDefenseMainMenu* menu = nullptr;
    Core::UI::SimpleMainMenuPage* startPage = nullptr;
    Core::UI::ShowShopMenu* shopPage = nullptr;
    Core::UI::RewardUIWindow* rewardPage = nullptr;
    Core::UI::ModelWindowScripts* window = nullptr;
    engine::Button* accept = nullptr;
    engine::Button* decline = nullptr;
};

}  // namespace testing_support
