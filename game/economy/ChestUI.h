#pragma once
// The shop's chests and the chest page: buying a chest asks for confirmation and takes its gems, then the
// player claims its rewards one at a time, each paid at once and counted up in steps of 5 while the chest
// opens. The chest in hand is kept under "chestNumber".
//
// Rewards are paid only for a chest that was bought: a confirmed purchase gives one claim of each of its
// rewards, and the position of the next one is kept under "ChestClaimPosition" (absent or -1 when no
// bought chest waits), so a restart neither loses a paid chest nor pays it twice. While none waits, the
// page shows the chests on offer instead of a chest to claim.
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
    static constexpr const char* CLAIM_POSITION_KEY = "ChestClaimPosition";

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
    // The chests on offer (their buy buttons), shown while no bought chest waits to be claimed.
    engine::Ref<engine::SceneObject> chestOffers;

    void PurchaseChestButtonClick(int chestNumber);
    void OpenChest(int chestNumber);
    void ClaimNextReward();
    void OpenRewardUI();
    void CloseRewardUI();

    int rewardArryOrder() const { return m_rewardArryOrder; }
    // Whether a bought chest has rewards left to claim (or a claim that leaves it).
    bool chestBought() const { return m_rewardArryOrder >= 0; }

protected:
    void FirstActivation() override;

private:
    // The chest at `number`, or nullptr (logged) when the list has none there.
    Chest* ChestAt(int number) const;
    // Shows `chestNumber`'s pictures, closed; `showPage` also brings the chest page on screen.
    void OpenChest(int chestNumber, bool showPage);
    int StoredChestNumber() const;
    void PurchaseChestConfirmed();
    engine::Sequence counter(std::int32_t amount);
    void PlayCoinsSound();
    // Keeps the position of the next reward and shows the offers or the bought chest to match.
    void SetClaimPosition(int position);

    // -1 while no bought chest waits.
    int m_rewardArryOrder = -1;
    // A claim made while a counter runs (from outside the button) would pay the same reward twice.
    bool m_counting = false;
    static const engine::reflect::Register<ChestUI> s_registration;
};
