/*
 * Initialize gives the button its own copy of a level and fills the labels; a click later uses
 * that copy to select the level and open its scene through the loading page. A button that was
 * never initialized holds no level, so clicking it ends in an error log. The sounds go through the
 * sound manager when there is one.
 */
#include "game/menu/LevelSelectButton.h"

#include <cstddef>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "game/core/SoundManager.h"
#include "game/data/GameManager.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace TowerDefense::UI {

namespace {
// Takes a pointer to member so the sound is read only after the manager is known to exist.
void PlaySound(_Vantor::Sound _Vantor::SoundManager::*sound) {
    if (_Vantor::SoundManager* sounds = _Vantor::SoundManager::Instance()) sounds->PlaySound(sounds->*sound);
}
}  // namespace

engine::Button* LevelSelectButton::button() {
    // Looked up on first use and kept; a reference already filled through the registered field is
    // used as it is.
    if (!m_Button) m_Button = GetComponent<engine::Button>();
    return m_Button.get();
}

void LevelSelectButton::Initialize(const Core::Game::LevelItem& item) {
    // Called for its side effect: it caches the button even when the missing title ends the
    // method, and DestructionStep relies on that cache.
    button();
    if (!titleDisplay) return;
    m_Item = item;
    titleDisplay->text = item.name;
    if (description) description->text = item.description;
    ShowStars();
}

void LevelSelectButton::ShowUnlockHint(const std::string& hint) {
    if (engine::Text* label = unlockHint.get()) label->text = hint;
}

void LevelSelectButton::ShowStars() {
    const auto* profile = TowerDefense::Game::GameManager::instance();
    if (!profile || !m_Item) return;
    const int earned = profile->GetStarsForLevel(m_Item->id);
    // With 2 stars earned and 3 slots, slots 0 and 1 change and slot 2 keeps its scene picture.
    // Surplus stars are ignored.
    for (std::size_t i = 0; i < stars.size() && static_cast<int>(i) < earned; ++i)
        if (engine::Image* slot = stars[i].get()) slot->picture = starAchieved;
}

void LevelSelectButton::ButtonClicked() {
    PlaySound(&_Vantor::SoundManager::button);
    StartLevel();
}

void LevelSelectButton::LockedLevelButton() {
    PlaySound(&_Vantor::SoundManager::lockedButtonSound);
}

void LevelSelectButton::StartLevel() {
    if (!m_Item) {
        engine::log::Error("[UI] Level button '{}' has no level to start", sceneObject().path());
        return;
    }
    // The level is selected before the menu is looked up, so a missing loading page stops the
    // start with the selection already made.
    if (!TowerDefense::Game::GameManager::SetLevelForCurrentId(m_Item->id)) return;
    HUD::TowerDefenseMainMenu* menu = HUD::TowerDefenseMainMenu::Of(sceneObject());
    LoadingMenu* loading = menu ? menu->loadingMenu.get() : nullptr;
    if (!loading) {
        engine::log::Error("[UI] Level button '{}' is not under a main menu with a loading page",
                           sceneObject().path());
        return;
    }
    loading->Load(m_Item->sceneName);
}

void LevelSelectButton::DestructionStep() {
    engine::Component::DestructionStep();
    // Uses the cached reference without a new lookup, and clears every handler on the button,
    // including those added by others.
    if (engine::Button* own = m_Button.get()) own->onClick.RemoveAllHandlers();
}

const engine::reflect::Register<LevelSelectButton> LevelSelectButton::s_registration =
    engine::reflect::Register<LevelSelectButton>("TowerDefense::UI::LevelSelectButton")
        .Field("titleDisplay", &LevelSelectButton::titleDisplay)
        .Field("description", &LevelSelectButton::description)
        .Field("unlockHint", &LevelSelectButton::unlockHint)
        .Field("starAchieved", &LevelSelectButton::starAchieved)
        .Field("stars", &LevelSelectButton::stars)
        .Field("m_Button", &LevelSelectButton::m_Button)
        .Operation("ButtonClicked", &LevelSelectButton::ButtonClicked)
        .Operation("LockedLevelButton", &LevelSelectButton::LockedLevelButton);

}  // namespace TowerDefense::UI
