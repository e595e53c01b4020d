#pragma once
// The level HUD's weapon switch: cycles through the attack buttons the chosen dragon's rarity allows
// (stored under "Royality"): Common has no switch, Rare cycles all but the last button, Legendry all. The
// buttons share one place, so one shows at a time: a button shown from elsewhere (a tutorial step) takes
// the place of the one shown before.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

class WeaponEnable : public engine::Component {
public:
    // In cycling order.
    std::vector<engine::Ref<engine::SceneObject>> weaponsButtons;
    engine::Ref<engine::SceneObject> weaponChangerButton;

    // Hides the button shown and shows the next one, wrapping around.
    void ShowNextObject();
    int shownIndex() const { return m_i; }

protected:
    void FirstActivation() override;
    void FrameStep() override;

private:
    void SetShown(int index, bool shown);

    int m_i = 0;
    static const engine::reflect::Register<WeaponEnable> s_registration;
};
