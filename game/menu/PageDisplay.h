#pragma once
// What the main menu's page types share: showing and hiding through their canvas (or, without one, their
// whole scene object) and writing the profile's currencies into their labels.
#include "engine/object/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Core::UI {

void SetPageShown(engine::Component& page, engine::Canvas* canvas, bool shown);
// Each label that is set gets its amount as a decimal number; spins read "SPINS:  " and the amount. No
// profile manager: the labels stay as they are.
void WriteCurrencyTexts(engine::Text* coins, engine::Text* gems, engine::Text* spins = nullptr);

}  // namespace Core::UI
