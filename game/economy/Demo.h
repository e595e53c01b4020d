#pragma once
// The wheel page: one spin of the profile per turn of the picker wheel, and the prize it stops on paid as
// coins ("Gold"), gems ("Gems") or spins ("Spin") and shown on the reward page.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/wheel/PickerWheel.h"

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class Demo : public engine::Component {
public:
    engine::Ref<engine::Button> uiSpinButton;
    engine::Ref<engine::Text> uiSpinButtonText;
    engine::Ref<engine::Text> remainingSpinsText;
    engine::Ref<platform::PickerWheel> pickerWheel;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;
    engine::EventList<> OnSpinStart;
    engine::EventList<> OnSpinEnd;

protected:
    void FirstActivation() override;

private:
    void Spin();
    void OnSpinEnded(const platform::WheelPiece& piece);

    static const engine::reflect::Register<Demo> s_registration;
};
