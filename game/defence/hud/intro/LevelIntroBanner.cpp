/*
 * Shows or hides the intro banner according to the level manager's state at first activation. Only
 * when that state is Intro does it fill the texts and subscribe to state changes; the first change
 * to another state hides the banner and ends the subscription.
 */
#include "game/defence/hud/intro/LevelIntroBanner.h"

#include <string>

#include "game/data/LevelItem.h"
#include "game/level/EndScreenParts.h"

namespace TowerDefense::UI::HUD {

void LevelIntroBanner::FirstActivation() {
    engine::Component::FirstActivation();
    m_LevelManager = Level::LevelManager::instance();
    Level::LevelManager* level = m_LevelManager.get();
    // A level without a manager counts as not being in its intro, so the banner is hidden there
    // too.
    const bool inIntro = level && level->levelState() == Level::LevelState::Intro;
    SetShown(inIntro);
    if (!inIntro) return;
    FillTexts();
    level->levelStateChanged.Add(this, &LevelIntroBanner::OnLevelStateChanged);
}

void LevelIntroBanner::DestructionStep() {
    if (Level::LevelManager* level = m_LevelManager.get())
        level->levelStateChanged.Remove(this, &LevelIntroBanner::OnLevelStateChanged);
    engine::Component::DestructionStep();
}

void LevelIntroBanner::OnLevelStateChanged(Level::LevelState, Level::LevelState current) {
    // A change that ends in Intro again keeps the banner up and the subscription alive.
    if (current == Level::LevelState::Intro) return;
    SetShown(false);
    if (Level::LevelManager* level = m_LevelManager.get())
        level->levelStateChanged.Remove(this, &LevelIntroBanner::OnLevelStateChanged);
}

void LevelIntroBanner::FillTexts() {
    const Core::Game::LevelItem* level = EndScreenParts::CurrentLevel();
    // The bare "{0}" format leaves the level's name as the whole title.
    if (engine::Text* title = titleText.get()) title->text = EndScreenParts::ResultMessage("{0}", level);
    // Without a level entry the description is blanked, so no earlier text stays on screen.
    if (engine::Text* description = descriptionText.get())
        description->text = level ? level->description : std::string();
}

void LevelIntroBanner::SetShown(bool shown) {
    if (engine::SceneObject* shownBanner = banner.get()) shownBanner->SetActive(shown);
}

const engine::reflect::Register<LevelIntroBanner> LevelIntroBanner::s_registration =
    engine::reflect::Register<LevelIntroBanner>("TowerDefense::UI::HUD::LevelIntroBanner")
        .Field("banner", &LevelIntroBanner::banner)
        .Field("titleText", &LevelIntroBanner::titleText)
        .Field("descriptionText", &LevelIntroBanner::descriptionText);

}  // namespace TowerDefense::UI::HUD
