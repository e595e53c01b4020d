#pragma once
// The roster screen: browses the dragons one at a time, shows the browsed dragon's texts, stats and unlock
// state, unlocks with coins or gems, sells upgrades for coins and stores the dragon chosen for play (its
// index under `ObjectName`, its attacks under "weaponsUnlocked" and its rarity under "Royality").
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/ObjectToSelect.h"

namespace Core::UI {
class ModelWindowScripts;
}
namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class ObjectSelector : public engine::Component {
public:
    std::vector<ObjectToSelect> Object;

    engine::Ref<engine::SceneObject> UnlockPlayerBtn;
    engine::Ref<engine::SceneObject> PlayBtn;
    engine::Ref<engine::SceneObject> UpgradeBtn;
    engine::Ref<engine::Text> UnlockPlayerText;
    engine::Ref<engine::Text> UpgradePriceText;
    engine::Ref<engine::Text> ObjectNameText;
    engine::Ref<engine::Text> ObjectInfoText;
    engine::Ref<engine::Text> ObjectRuleText;
    // [opt]
    engine::Ref<engine::Text> totalDamageText;
    engine::Ref<engine::Image> objectIcon;
    engine::Ref<engine::Image> unlockCurrencyImage;
    std::string coinsSprite;
    std::string gemSprite;

    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Slider> attackSlider;
    engine::Ref<engine::Slider> damageSlider;
    engine::Ref<engine::Slider> defenseSlider;
    engine::Ref<engine::Slider> magicDefenseSlider;

    engine::Ref<engine::SceneObject> meleeAbility;
    engine::Ref<engine::SceneObject> fireballAbility;
    engine::Ref<engine::SceneObject> firebreathAbility;

    // Settings key of the chosen dragon's index; also the middle of the unlock keys.
    std::string ObjectName;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;
    engine::Ref<Core::UI::ModelWindowScripts> modelWindow;

    engine::EventList<> OnObjectUnlock;
    engine::EventList<> OnObjectUpgrade;

    void ShowNextObject();
    void ShowPreviousObject();
    void SelectButton(int ObjectIndex);
    void UnlockPlayer();
    void UpGradeObject();
    void SelectPlayerToPlay();
    void SelectRoyality();

    int browsedIndex() const { return m_i; }
    // Settings key of the unlock flag of the dragon at `index`.
    std::string UnlockKey(int index) const;

protected:
    void FirstActivation() override;

private:
    ObjectToSelect* Browsed();
    void ShowModel(int index, bool shown);
    void Initialize();
    void CheckMaxUpgrade();
    void NotEnoughCoins();
    void FullyUpgraded();
    void Upgrade();

    int m_i = 0;
    static const engine::reflect::Register<ObjectSelector> s_registration;
};
