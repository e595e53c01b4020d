/*
 * Registers the shared widget base, its navigation settings and Button for reflection. The
 * constants exist for the effect of their initialisation, which runs from top to bottom here, so
 * the mode names and Navigation are registered before the Selectable that holds them.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {
const auto& modeNames =
    reflect::RegisterEnum<NavigationMode>("NavigationMode", {{"None", NavigationMode::None},
                                                             {"Horizontal", NavigationMode::Horizontal},
                                                             {"Vertical", NavigationMode::Vertical},
                                                             {"Automatic", NavigationMode::Automatic},
                                                             {"Explicit", NavigationMode::Explicit}});
const auto navigation = reflect::Register<Navigation>("Navigation")
                            .Field("mode", &Navigation::mode)
                            .Field("selectOnUp", &Navigation::selectOnUp)
                            .Field("selectOnDown", &Navigation::selectOnDown)
                            .Field("selectOnLeft", &Navigation::selectOnLeft)
                            .Field("selectOnRight", &Navigation::selectOnRight);
// The hover and press flags are left out: they are passing state, set by pointer calls and cleared
// by DisableStep.
const auto selectable = reflect::Register<Selectable>("Selectable")
                            .Field("interactable", &Selectable::interactable)
                            .Field("navigation", &Selectable::navigation);
const auto button = reflect::Register<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
}  // namespace

}  // namespace engine
