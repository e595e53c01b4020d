#pragma once
// The shop's chests and the chest page: buying a chest asks for confirmation and takes its gems, then the
// player claims its rewards one at a time, each paid at once and counted up in steps of 5 while the chest
// opens. The chest in hand is kept under "chestNumber".
#include <cstdint>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Chest.h"

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class ChestUI : public engine::Component {
public:
    static constexpr const char* CHEST_NUMBER_KEY = "chestNumber";

    // Indexed by the chest number the shop's buttons pass.
    std::vector<engine::Ref<Chest>> chest;
    engine::Ref<engine::Text> rewardCoinsText;
    engine::Ref<engine::Image> rewardCoinsImage;
    engine::Ref<engine::Image> openChestImage;
    engine::Ref<engine::Image> closeChestImage;
    engine::Ref<engine::AnimationPlayer> chestImageAnimation;
    engine::Ref<engine::AnimationPlayer> rewardTextAnimation;
    // Groups the counter and the icon.
    engine::Ref<engine::SceneObject> rewardDisplay;
    engine::Ref<engine::ParticleEffect> OpenChestParticles;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;
    engine::Ref<engine::Button> claimRewardButton;

    void PurchaseChestButtonClick(int chestNumber);
    void OpenChest(int chestNumber);
    void ClaimNextReward();
    void OpenRewardUI();
    void CloseRewardUI();

    int rewardArryOrder() const { return m_rewardArryOrder; }

protected:
    void FirstActivation() override;

private:
    // The chest at `number`, or nullptr (logged) when the list has none there.
    Chest* ChestAt(int number) const;
    int StoredChestNumber() const;
    void PurchaseChestConfirmed();
    engine::Sequence counter(std::int32_t amount);
    void PlayCoinsSound();

    int m_rewardArryOrder = 0;
    // A claim made while a counter runs (from outside the button) would pay the same reward twice.
    bool m_counting = false;
    static const engine::reflect::Register<ChestUI> s_registration;
};
