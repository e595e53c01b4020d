#pragma once
// A tab bar: tab buttons that colour themselves on hover and selection and switch a set of panels (panel i
// belongs to the tab that is child number i of its parent). The tab on an object named "Home" is the
// resting state the bar returns to.
#include <vector>

#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

class TabGroup;

class TabButton : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<TabGroup> tabGroup;
    engine::EventList<> onTabSelected;
    engine::EventList<> onTabDeselected;
    // Coloured by the group to show the tab's state.
    engine::Ref<engine::Image> background;

    void Select() { onTabSelected.Invoke(); }
    void Deselect() { onTabDeselected.Invoke(); }

    std::uint32_t pointerEvents() const override { return engine::kPointerEnterExit | engine::kPointerClick; }
    void OnPointerEnter(const engine::PointerEvent&) override;
    void OnPointerExit(const engine::PointerEvent&) override;
    void OnPointerClick(const engine::PointerEvent&) override;

protected:
    // Registers at creation rather than at first activation, so that the group finds every tab of its
    // scene when it first becomes active, whichever of them the scene lists first.
    void CreationStep() override;
};

class TabGroup : public engine::Component {
public:
    std::vector<engine::Ref<TabButton>> tabButtons;
    engine::Ref<TabButton> selectedTab;
    engine::Color hover = engine::Color::White();
    engine::Color click = engine::Color::White();
    engine::Color defaut = engine::Color::White();
    std::vector<engine::Ref<engine::SceneObject>> objectsToSwap;
    // When set, the next selection ends by returning the bar to its "Home" tab.
    bool exit = false;

    void Subscribe(TabButton* button);
    void ResetTabs();
    void OnTabEnter(TabButton* button);
    void OnTabExit(TabButton* button);
    void OnTabSelected(TabButton* button);
    // Selects the "Home" tab (the last one, if several) and shows panel 0.
    void ViewPause();
    void Exit() { exit = true; }

protected:
    void FirstActivation() override;

private:
    static void Tint(TabButton& button, const engine::Color& color);
};
