/*
 * Gives a menu page its basic behaviour: Show makes it visible and writes the currency labels, and
 * FrameStep keeps them current afterwards.
 */
#include "game/menu/SimpleMainMenuPage.h"

#include "game/menu/PageDisplay.h"

namespace Core::UI {

void SimpleMainMenuPage::Show() {
    SetPageShown(*this, canvas.get(), true);
    // Written here as well as in FrameStep, so the labels are right as soon as the page appears.
    // The call is virtual, so a derived page's version runs.
    UpdateCurrencyTexts();
}

void SimpleMainMenuPage::Hide() {
    SetPageShown(*this, canvas.get(), false);
}

void SimpleMainMenuPage::UpdateCurrencyTexts() {
    WriteCurrencyTexts(currencyText.get(), gemsCurrencyText.get(), spinCurrencyText.get());
}

// A derived page that overrides this must call it, or its labels stop following the profile
// between two calls of Show.
void SimpleMainMenuPage::FrameStep() {
    m_labels.Follow(currencyText.get(), gemsCurrencyText.get(), spinCurrencyText.get());
}

const engine::reflect::Register<SimpleMainMenuPage> SimpleMainMenuPage::s_registration =
    engine::reflect::Register<SimpleMainMenuPage>("Core::UI::SimpleMainMenuPage")
        .Base<IMainMenuPage>()
        .Field("canvas", &SimpleMainMenuPage::canvas)
        .Field("currencyText", &SimpleMainMenuPage::currencyText)
        .Field("gemsCurrencyText", &SimpleMainMenuPage::gemsCurrencyText)
        .Field("spinCurrencyText", &SimpleMainMenuPage::spinCurrencyText)
        .Operation("UpdateCurrencyTexts", &SimpleMainMenuPage::UpdateCurrencyTexts);

}  // namespace Core::UI
