/*
 * Moves between menu pages by hiding the one in m_CurrentPage and passing the next to MakeCurrent,
 * which shows it and pushes it on m_PageStack. Because MakeCurrent pushes, both forms of Back pop
 * their target too, or it would stand in the history twice in a row. Only the Back without
 * arguments plays a sound.
 */
#include "game/menu/MainMenu.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/SoundManager.h"

namespace Core::UI {

void MainMenu::MakeCurrent(IMainMenuPage* page) {
    m_CurrentPage = page;
    if (page) page->Show();
    m_PageStack.emplace_back(page);
}

void MainMenu::ChangePage(IMainMenuPage* newPage) {
    if (IMainMenuPage* current = m_CurrentPage.get()) current->Hide();
    MakeCurrent(newPage);
}

void MainMenu::Back() {
    // With only the current page in the history there is nowhere to go back to: stay on it rather than
    // hide it and leave an empty screen.
    if (m_PageStack.size() < 2) return;
    if (IMainMenuPage* current = m_CurrentPage.get()) current->Hide();
    m_PageStack.pop_back();
    // Copied first because the pop destroys the entry. A history of A, B, C is cut to A, and
    // MakeCurrent makes it A, B.
    engine::Ref<IMainMenuPage> previous = m_PageStack.back();
    m_PageStack.pop_back();
    MakeCurrent(previous.get());
    if (_Vantor::SoundManager* sounds = _Vantor::SoundManager::Instance())
        sounds->PlaySound(sounds->backButtonSound);
}

void MainMenu::Back(IMainMenuPage* backPage) {
    // Going back to B in A, B, C, D pops D, C and B, and B is then pushed again. A page not in the
    // history empties it and becomes its only entry.
    while (!m_PageStack.empty()) {
        const bool found = m_PageStack.back() == backPage;
        m_PageStack.pop_back();
        if (found) break;
    }
    if (IMainMenuPage* current = m_CurrentPage.get()) current->Hide();
    MakeCurrent(backPage);
}

namespace {
const auto page = engine::reflect::Register<IMainMenuPage>("Core::UI::IMainMenuPage")
                      .Operation("Hide", &IMainMenuPage::Hide)
                      .Operation("Show", &IMainMenuPage::Show);
}  // namespace

// Back is overloaded, so the cast is needed to pick the form without arguments.
const engine::reflect::Register<MainMenu> MainMenu::s_registration =
    engine::reflect::Register<MainMenu>("Core::UI::MainMenu")
        .Field("m_CurrentPage", &MainMenu::m_CurrentPage)
        .Field("m_PageStack", &MainMenu::m_PageStack)
        .Operation("Back", static_cast<void (MainMenu::*)()>(&MainMenu::Back));

}  // namespace Core::UI
