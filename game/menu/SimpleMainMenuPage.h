#pragma once
// The plain page of the main menu: shown through its canvas (or its scene object when it has none), with
// optional labels for the coins, gems and spins that are refreshed each time it is shown.
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/menu/IMainMenuPage.h"
#include "game/menu/PageDisplay.h"

namespace Core::UI {

class SimpleMainMenuPage : public IMainMenuPage {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Text> gemsCurrencyText;
    engine::Ref<engine::Text> spinCurrencyText;

    void Show() override;
    void Hide() override;
    // Other screens call it after they change the currencies.
    virtual void UpdateCurrencyTexts();

protected:
    void FrameStep() override;

private:
    CurrencyLabelFollower m_labels;
    static const engine::reflect::Register<SimpleMainMenuPage> s_registration;
};

}  // namespace Core::UI
