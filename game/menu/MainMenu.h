#pragma once
// The page navigator: one page on screen at a time, and a history of the pages shown (the current one on
// top) so that the back key can return to the page before.
#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/menu/IMainMenuPage.h"

namespace Core::UI {

class MainMenu : public engine::Component {
public:
    // Hides the current page, pops it and shows the page under it again. Needs two entries: with fewer it
    // leaves the menu as it is. Plays the back-button sound.
    virtual void Back();
    // Pops entries until `backPage` has been popped (or none are left), then shows `backPage`.
    virtual void Back(IMainMenuPage* backPage);

    // Oldest first.
    const std::vector<engine::Ref<IMainMenuPage>>& history() const { return m_PageStack; }

protected:
    // Hides the current page, shows `newPage` and pushes it on the history (a page may stand there often).
    virtual void ChangePage(IMainMenuPage* newPage);

    engine::Ref<IMainMenuPage> m_CurrentPage;
    std::vector<engine::Ref<IMainMenuPage>> m_PageStack;

private:
    void MakeCurrent(IMainMenuPage* page);

    static const engine::reflect::Register<MainMenu> s_registration;
};

}  // namespace Core::UI
