#pragma once
// What the main menu's page types share: showing and hiding through their canvas (or, without one, their
// whole scene object) and writing the profile's currencies into their labels.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/object/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Core::UI {

void SetPageShown(engine::Component& page, engine::Canvas* canvas, bool shown);
// Each label that is set gets its amount as a decimal number; spins read "SPINS:  " and the amount. No
// profile manager: the labels stay as they are.
void WriteCurrencyTexts(engine::Text* coins, engine::Text* gems, engine::Text* spins = nullptr);

// Keeps a page's currency labels in step with the profile while the page lives: Follow, called every
// frame, rewrites them only when a currency has changed since the last call (a purchase on the page shows
// at once, and steady frames write nothing).
class CurrencyLabelFollower {
public:
    void Follow(engine::Text* coins, engine::Text* gems, engine::Text* spins = nullptr);

private:
    std::optional<std::array<std::int32_t, 3>> m_seen;
};

}  // namespace Core::UI
