/*
 * Runs a row of tabs in which one button is selected and one panel is shown. Each TabButton
 * subscribes to its group on creation and forwards pointer events to it. The group then recolours
 * the buttons, keeps the choice in selectedTab and shows the panel whose index equals the button's
 * place among its siblings. Button order in the scene and the order of objectsToSwap therefore
 * have to agree.
 */
#include "game/menu/TabGroup.h"

#include <cstddef>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// The place of `object` among its parent's children; 0 for a top-level object.
std::size_t ChildIndex(const engine::SceneObject& object) {
    const engine::SceneObject* parent = object.parent();
    if (!parent) return 0;
    const auto& siblings = parent->children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &object) return i;
    return 0;
}
}  // namespace

void TabButton::CreationStep() {
    engine::Component::CreationStep();
    // ViewPause searches only the subscribed buttons, so a button has to be in the list before
    // FirstActivation to be found as the starting tab.
    if (TabGroup* group = tabGroup.get()) group->Subscribe(this);
}

void TabButton::OnPointerEnter(const engine::PointerEvent&) {
    if (TabGroup* group = tabGroup.get()) group->OnTabEnter(this);
}

void TabButton::OnPointerExit(const engine::PointerEvent&) {
    if (TabGroup* group = tabGroup.get()) group->OnTabExit(this);
}

void TabButton::OnPointerClick(const engine::PointerEvent&) {
    if (TabGroup* group = tabGroup.get()) group->OnTabSelected(this);
}

void TabGroup::Tint(TabButton& button, const engine::Color& color) {
    if (engine::Image* image = button.background.get()) image->color = color;
}

void TabGroup::Subscribe(TabButton* button) {
    tabButtons.emplace_back(button);
}

// Gives the default colour to every button but the selected one. With no selection, all of them
// get it.
void TabGroup::ResetTabs() {
    for (const auto& tab : tabButtons)
        if (TabButton* button = tab.get(); button && tab != selectedTab) Tint(*button, defaut);
}

void TabGroup::OnTabEnter(TabButton* button) {
    // Clears the hover colour of any other button first. The selected tab is not tinted, so it
    // keeps its click colour under the pointer.
    ResetTabs();
    if (!selectedTab || selectedTab != button) Tint(*button, hover);
    engine::log::Info("Entrou");
}

void TabGroup::OnTabExit(TabButton*) {
    ResetTabs();
    engine::log::Info("Saiu");
}

void TabGroup::OnTabSelected(TabButton* button) {
    if (TabButton* previous = selectedTab.get()) previous->Deselect();
    // Set before ResetTabs, which spares the selected button: the old tab then falls back to the
    // default colour and the new one is left for the click tint. Clicking the selected tab again
    // runs Deselect and then Select on the same button.
    selectedTab = button;
    button->Select();
    ResetTabs();
    Tint(*button, click);
    engine::log::Info("Clicou");
    // The third child has index 2, so objectsToSwap[2] is switched on and the others off. Any
    // sibling that isn't a tab counts too, and an index past the end of the list hides every
    // panel.
    const std::size_t index = ChildIndex(button->sceneObject());
    for (std::size_t k = 0; k < objectsToSwap.size(); ++k)
        if (engine::SceneObject* panel = objectsToSwap[k].get()) panel->SetActive(k == index);
    // Read after Select, so a flag set during that call already acts on this click. Dropping the
    // selection lets ResetTabs in ViewPause recolour every button, and clearing the flag limits
    // the effect to one click.
    if (exit) {
        selectedTab.reset();
        ViewPause();
        exit = false;
    }
}

void TabGroup::ViewPause() {
    ResetTabs();
    for (const auto& tab : tabButtons)
        if (TabButton* button = tab.get(); button && button->sceneObject().name() == "Home") {
            // The starting tab is found by its object's name, so renaming \"Home\" in the scene
            // leaves the selection as it was. Select isn't called on it; only the colour and
            // selectedTab change.
            selectedTab = button;
            Tint(*button, click);
        }
    if (!objectsToSwap.empty())
        if (engine::SceneObject* first = objectsToSwap.front().get()) first->SetActive(true);
}

void TabGroup::FirstActivation() {
    // Starts the group with its first panel active, without waiting for a click.
    engine::Component::FirstActivation();
    ViewPause();
}

namespace {
const auto tabButton = engine::reflect::Register<TabButton>("TabButton")
                           .Field("tabGroup", &TabButton::tabGroup)
                           .Field("onTabSelected", &TabButton::onTabSelected)
                           .Field("onTabDeselected", &TabButton::onTabDeselected)
                           .Field("background", &TabButton::background)
                           .Operation("Select", &TabButton::Select)
                           .Operation("Deselect", &TabButton::Deselect);
const auto tabGroup = engine::reflect::Register<TabGroup>("TabGroup")
                          .Field("tabButtons", &TabGroup::tabButtons)
                          .Field("selectedTab", &TabGroup::selectedTab)
                          .Field("hover", &TabGroup::hover)
                          .Field("click", &TabGroup::click)
                          .Field("defaut", &TabGroup::defaut)
                          .Field("objectsToSwap", &TabGroup::objectsToSwap)
                          .Field("exit", &TabGroup::exit)
                          .Operation("ResetTabs", &TabGroup::ResetTabs)
                          .Operation("ViewPause", &TabGroup::ViewPause)
                          .Operation("Exit", &TabGroup::Exit);
}  // namespace
