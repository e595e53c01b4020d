/*
 * Switches pages on and off and copies the profile's currencies into labels, either at once or,
 * through Follow, when an amount differs from the last one seen.
 */
#include "game/menu/PageDisplay.h"

#include <string>

#include "game/data/GameManager.h"

namespace Core::UI {

// With a canvas only the drawing is switched and the scene object keeps its active state; without
// one the whole object is.
void SetPageShown(engine::Component& page, engine::Canvas* canvas, bool shown) {
    if (canvas)
        canvas->SetEnabled(shown);
    else
        page.sceneObject().SetActive(shown);
}

void WriteCurrencyTexts(engine::Text* coins, engine::Text* gems, engine::Text* spins) {
    const auto* profile = TowerDefense::Game::GameManager::instance();
    if (!profile) return;
    if (coins) coins->text = std::to_string(profile->coinsCurrency());
    if (gems) gems->text = std::to_string(profile->gemsCurrency());
    if (spins) spins->text = "SPINS:  " + std::to_string(profile->spinCurrency());
}

void CurrencyLabelFollower::Follow(engine::Text* coins, engine::Text* gems, engine::Text* spins) {
    const auto* profile = TowerDefense::Game::GameManager::instance();
    if (!profile) return;
    const std::array<std::int32_t, 3> seen{profile->coinsCurrency(), profile->gemsCurrency(),
                                           profile->spinCurrency()};
    // An empty m_seen equals no array, so the first call with a profile writes the labels. Later,
    // coins going from 100 to 80 rewrite every label given, and a changed amount counts even if
    // its own label is null.
    if (m_seen == seen) return;
    m_seen = seen;
    WriteCurrencyTexts(coins, gems, spins);
}

}  // namespace Core::UI
