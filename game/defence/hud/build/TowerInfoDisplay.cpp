/*
 * Turns one level of a tower into label texts. The one-argument Show picks the current level and
 * passes it to the other, which checks it before writing anything, so a level that cannot be shown
 * leaves the old texts in place. The helpers below skip absent labels and build the effects text,
 * one line per affector.
 */
#include "game/defence/hud/build/TowerInfoDisplay.h"

#include <fmt/format.h>

#include <string>

#include "engine/ui/TextFormat.h"
#include "game/defence/towers/Affector.h"
#include "game/defence/towers/CurrencyAffector.h"
#include "game/defence/towers/SlowAffector.h"
#include "game/defence/towers/Tower.h"

namespace TowerDefense::UI::HUD {

const engine::reflect::Register<TowerInfoDisplay> TowerInfoDisplay::s_registration =
    engine::reflect::Register<TowerInfoDisplay>("TowerDefense::UI::HUD::TowerInfoDisplay")
        .Field("towerName", &TowerInfoDisplay::towerName)
        .Field("description", &TowerInfoDisplay::description)
        .Field("dps", &TowerInfoDisplay::dps)
        .Field("level", &TowerInfoDisplay::level)
        .Field("health", &TowerInfoDisplay::health)
        .Field("dimensions", &TowerInfoDisplay::dimensions)
        .Field("upgradeCost", &TowerInfoDisplay::upgradeCost)
        .Field("sellPrice", &TowerInfoDisplay::sellPrice)
        .Field("effects", &TowerInfoDisplay::effects);

namespace {
void Write(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// What an affector does, as the player reads it: the formats of slowing fields and income filled with
// their figures, the description of any other kind.
std::string EffectOf(const Affectors::Affector& affector) {
    // The cast gives null for any other kind, so the tests fall through to the plain description.
    // A slowFactor of 0.5 is written as "0.5", without padding zeros.
    if (const auto* slow = dynamic_cast<const Affectors::SlowAffector*>(&affector))
        return engine::FormatText(slow->slowFactorFormat, {fmt::format("{}", slow->slowFactor)});
    // The order of the three values matters to descriptionFormat: description, amount added, then
    // rate.
    if (const auto* income = dynamic_cast<const Affectors::CurrencyAffector*>(&affector))
        return engine::FormatText(
            income->descriptionFormat,
            {income->description, std::to_string(income->currencyGainer.constantCurrencyAddition),
             fmt::format("{}", income->currencyGainer.constantCurrencyGainRate)});
    return affector.description;
}

std::string EffectsOf(Towers::TowerLevel& level) {
    std::string lines;
    const std::string levelDescription = level.description();
    for (const auto& affector : level.Affectors()) {
        if (!affector) continue;
        const std::string effect = EffectOf(*affector);
        // An affector often repeats its level's description, which has a label of its own.
        if (effect.empty() || effect == levelDescription) continue;
        // Breaks go only between lines, so skipped affectors leave no blank line and the text does
        // not end in one.
        if (!lines.empty()) lines += '\n';
        lines += effect;
    }
    return lines;
}
}  // namespace

void TowerInfoDisplay::Show(Towers::Tower& tower) {
    Show(tower, tower.currentLevel());
}

void TowerInfoDisplay::Show(Towers::Tower& tower, int levelOfTower) {
    // Levels count from 0 here: a tower with three levels accepts 0 to 2.
    if (levelOfTower < 0 || levelOfTower >= tower.levelCount()) return;
    Towers::TowerLevel* shown = tower.levels[static_cast<std::size_t>(levelOfTower)].get();
    if (!shown) return;
    Write(towerName, tower.towerName);
    Write(description, shown->description());
    Write(dps, fmt::format("{:.2f}", shown->GetTowerDps()));
    // The first figure is the tower's present health, the second the maximum of the level shown,
    // which need not be the tower's current one.
    Write(health, fmt::format("{}/{}", tower.configuration.currentHealth, shown->maxHealth()));
    // Players count from 1, so level 0 reads "1".
    Write(level, std::to_string(levelOfTower + 1));
    Write(dimensions, fmt::format("{}, {}", tower.dimensions.x, tower.dimensions.y));
    // The cost of an upgrade is the cost of the level after the one shown. With three levels,
    // level 1 shows the cost of level 2, while level 2 fails the test (3 < 3). An empty slot for
    // the next level also leaves the label alone.
    if (levelOfTower + 1 < tower.levelCount())
        if (const Towers::TowerLevel* next = tower.levels[static_cast<std::size_t>(levelOfTower) + 1].get())
            Write(upgradeCost, std::to_string(next->cost()));
    Write(sellPrice, std::to_string(tower.GetSellLevel(levelOfTower)));
    // Tested here and not through Write, so that the affectors are not gone through when there is
    // no label for them.
    if (effects) effects->text = EffectsOf(*shown);
}

}  // namespace TowerDefense::UI::HUD
