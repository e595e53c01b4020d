/*
 * Rolls a reward and a bonus when the panel first activates, counts both up on their labels and
 * pays them into the coin wallet on a claim. Both claims meet in Pay, which reads the reward and
 * rewardBonus fields, so a doubled claim rewrites those fields first. The m_claimed flag closes
 * the roll after a payment, and a new roll opens it again.
 */
#include "game/economy/CompleteLevelReward.h"

#include <string>

#include "engine/base/EventJournal.h"
#include "engine/base/Random.h"
#include "engine/object/SceneObject.h"
#include "game/core/SoundManager.h"
#include "game/data/Int32Range.h"
#include "game/economy/ProfileWallets.h"
#include "game/level/LevelManagerNew.h"

namespace TowerDefense::UI {

// Without a level manager the panel rolls and shows as usual; the win test applies when one
// exists.
void CompleteLevelReward::FirstActivation() {
    engine::Component::FirstActivation();
    // On a level's end screen the panel belongs to a win: after a loss it goes away with nothing rolled.
    if (const LevelManagerNew* level = LevelManagerNew::instance();
        level && level->levelState() != MyLevelState::Win) {
        sceneObject().SetActive(false);
        return;
    }
    CalculatedReward();
    DisplayRewards();
}

void CompleteLevelReward::CalculatedReward() {
    engine::Random& random = engine::Random::Global();
    reward = 100 * random.Range(1, 20);
    rewardBonus = 100 * random.Range(1, 3);
    m_claimed = false;
}

void CompleteLevelReward::DisplayRewards() {
    // A new display replaces counts still running, which would otherwise fight over the texts.
    StopAllSequences();
    StartSequence(Count(rewardText, reward));
    StartSequence(Count(bonusText, rewardBonus));
}

engine::Sequence CompleteLevelReward::Count(engine::Ref<engine::Text> label, std::int32_t upTo) {
    // Writes one number per step and suspends in between, so both labels count side by side. A
    // target of 3 shows 1, 2, 3; a target of 0 leaves the text as it was. The label is tested
    // again at each step because it may go away during a wait.
    for (std::int32_t i = 1; i <= upTo; ++i) {
        if (label) label->text = std::to_string(i);
        co_await engine::WaitSeconds(0.0001);
    }
}

void CompleteLevelReward::DisplayCollectedRewards() {
    // A count still running would write its next smaller number over the final text.
    StopAllSequences();
    if (rewardText) rewardText->text = std::to_string(reward);
    if (bonusText) bonusText->text = std::to_string(rewardBonus);
}

void CompleteLevelReward::DisplayRewardPopUp() {
    if (engine::SceneObject* popUp = RewardPopUp.get()) popUp->SetActive(true);
}

void CompleteLevelReward::ClaimReward() {
    if (m_claimed) return;
    DisplayRewardPopUp();
    Pay("ClaimReward");
}

void CompleteLevelReward::ClaimDoubleReward() {
    // Tested before the doubling: a second press would otherwise turn 3000 into 6000 in the field
    // that Pay has already paid from.
    if (m_claimed) return;
    DisplayRewardPopUp();
    // Doubled in 64 bits, so the product cannot overflow before it is brought back to 32: 1500
    // becomes 3000.
    reward = Core::Data::SaturateToInt32(std::int64_t{reward} * 2);
    rewardBonus = Core::Data::SaturateToInt32(std::int64_t{rewardBonus} * 2);
    Pay("ClaimDoubleReward");
}

void CompleteLevelReward::Pay(std::string_view claim) {
    // Set before the wallet is touched, so a claim made from within the payment finds the roll
    // closed. Pay itself does not test the flag; its callers do.
    m_claimed = true;
    economy::AddToWallet(economy::Wallet::Coins, reward, "CompleteLevelReward");
    economy::AddToWallet(economy::Wallet::Coins, rewardBonus, "CompleteLevelReward");
    if (engine::events::Recording())
        engine::events::Note(claim, {std::to_string(reward), std::to_string(rewardBonus)});
    DisplayCollectedRewards();
    if (_Vantor::SoundManager* sounds = _Vantor::SoundManager::Instance())
        sounds->PlaySound(sounds->rewardSound);
}

const engine::reflect::Register<CompleteLevelReward> CompleteLevelReward::s_registration =
    engine::reflect::Register<CompleteLevelReward>("TowerDefense::UI::CompleteLevelReward")
        .Field("rewardText", &CompleteLevelReward::rewardText)
        .Field("bonusText", &CompleteLevelReward::bonusText)
        .Field("RewardPopUp", &CompleteLevelReward::RewardPopUp)
        .Field("rewardPopUpText", &CompleteLevelReward::rewardPopUpText)
        .Field("bonusPopUpText", &CompleteLevelReward::bonusPopUpText)
        .Field("reward", &CompleteLevelReward::reward)
        .Field("rewardBonus", &CompleteLevelReward::rewardBonus)
        .Operation("CalculatedReward", &CompleteLevelReward::CalculatedReward)
        .Operation("DisplayRewards", &CompleteLevelReward::DisplayRewards)
        .Operation("DisplayCollectedRewards", &CompleteLevelReward::DisplayCollectedRewards)
        .Operation("ClaimReward", &CompleteLevelReward::ClaimReward)
        .Operation("ClaimDoubleReward", &CompleteLevelReward::ClaimDoubleReward)
        .Operation("DisplayRewardPopUp", &CompleteLevelReward::DisplayRewardPopUp);

}  // namespace TowerDefense::UI
