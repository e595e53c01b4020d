/*
 * Plays a gift-opening show as one sequence and adds a single spin to the wallet along the way.
 * Reward starts the sequence and m_isRewarding stays set until it ends or the component is
 * disabled; meanwhile further rewards and closing are ignored. The payment has two routes, the
 * sequence itself and DisableStep, and m_spinPaid keeps them from both paying for the same show.
 */
#include "game/economy/RewardUIController.h"

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "game/core/SoundManager.h"
#include "game/economy/ProfileWallets.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace _Vantor {

namespace {

constexpr double kShakeSeconds = 2.0;
constexpr double kShakeStep = 0.07;
constexpr double kGrowSeconds = 0.15;
// The growth is paced for 0.2 s but stopped at 0.15 s, three quarters of the way.
constexpr double kGrowPace = 0.2;
constexpr float kGrownScale = 20.0f;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

// Takes a pointer to member, so the clip is read from the manager only once the manager is known
// to exist.
void Play(Sound SoundManager::*clip) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->*clip);
}

double Clock() {
    return engine::Engine::Current().time().time();
}

}  // namespace

// Null when the box is gone. The sequence asks again after each wait instead of holding the
// pointer across it.
engine::Transform* RewardUIController::GiftBox() const {
    engine::SceneObject* box = animatedGiftBox.get();
    return box ? &box->transform() : nullptr;
}

void RewardUIController::Reward(std::int32_t value) {
    if (m_isRewarding) return;
    m_isRewarding = true;
    // Cleared for each show, otherwise PaySpin would take the new gift as already paid.
    m_spinPaid = false;
    StartSequence(ShowReward(value));
}

engine::Sequence RewardUIController::ShowReward(std::int32_t value) {
    SetShown(congratsText, false);
    SetShown(reward, false);
    SetShown(sunburst, false);
    SetShown(animatedGiftBox, true);
    engine::Random& random = engine::Random::Global();

    const double start = Clock();
    while (Clock() - start < kShakeSeconds) {
        if (engine::Transform* box = GiftBox()) {
            box->SetLocalEulerAngles({0.0f, 0.0f, random.Range(-10.0f, 10.0f)});
            const float a = random.Range(0.9f, 1.3f);
            const float b = random.Range(0.9f, 1.3f);
            const float c = random.Range(0.9f, 1.3f);
            box->SetLocalScale({a, b, c});
        }
        co_await engine::WaitSeconds(kShakeStep);
    }

    const double growStart = Clock();
    // Growth starts from whatever uneven scale the last shake step left, so the box does not jump
    // between the two phases.
    const glm::vec3 from = GiftBox() ? GiftBox()->localScale() : glm::vec3(1.0f);
    while (Clock() - growStart < kGrowSeconds) {
        // From a scale of 1, 0.1 s into the growth gives t = 0.5 and a scale of 1 + 19 * 0.5 =
        // 10.5.
        const float t = static_cast<float>(glm::clamp((Clock() - growStart) / kGrowPace, 0.0, 1.0));
        if (engine::Transform* box = GiftBox())
            box->SetLocalScale(from + (glm::vec3(kGrownScale) - from) * t);
        co_await engine::WaitNextFrame();
    }

    SetShown(animatedGiftBox, false);
    SetShown(reward, true);

    // Starts at 1 and ends on the value itself; 50 takes at least 1.5 s. With zero or less the
    // loop is skipped and the text keeps its old content, yet the spin below is still paid.
    for (std::int32_t i = 1; i <= value; ++i) {
        if (rewardText) rewardText->text = std::to_string(i);
        Play(&SoundManager::tick);
        co_await engine::WaitSeconds(0.03);
    }
    // Paid before the celebration, so leaving during the remaining waits finds the spin already
    // paid and adds nothing.
    PaySpin();

    co_await engine::WaitSeconds(0.2);
    Play(&SoundManager::rewarded);
    SetShown(congratsText, true);
    SetShown(sunburst, true);
    if (engine::SceneObject* shown = reward.get())
        if (auto* animator = shown->GetComponent<engine::Animator>()) animator->SetTrigger("Reward");
    co_await engine::WaitSeconds(3.0);
    m_isRewarding = false;
}

void RewardUIController::PaySpin() {
    if (m_spinPaid) return;
    m_spinPaid = true;
    // The count is for show; the daily gift pays one spin.
    economy::AddToWallet(economy::Wallet::Spins, 1, "RewardUIController");
}

// The show ends with its display (the reward page left by the back key): the gift is paid all the same.
void RewardUIController::DisableStep() {
    // Must be tested before the flag is cleared. Clearing it lets the next Reward start, since the
    // sequence may not have reached its own reset.
    if (m_isRewarding) PaySpin();
    m_isRewarding = false;
    engine::Component::DisableStep();
}

void RewardUIController::Close() {
    // Past this check no show is running, so the deactivation below cannot trigger a payment in
    // DisableStep.
    if (m_isRewarding) return;
    sceneObject().SetActive(false);
    if (auto* menu = mainMenu.get()) menu->Back();
}

const engine::reflect::Register<RewardUIController> RewardUIController::s_registration =
    engine::reflect::Register<RewardUIController>("_Vantor::RewardUIController")
        .Field("animatedGiftBox", &RewardUIController::animatedGiftBox)
        .Field("congratsText", &RewardUIController::congratsText)
        .Field("sunburst", &RewardUIController::sunburst)
        .Field("reward", &RewardUIController::reward)
        .Field("rewardText", &RewardUIController::rewardText)
        .Field("mainMenu", &RewardUIController::mainMenu)
        .Operation("Reward", &RewardUIController::Reward)
        .Operation("Close", &RewardUIController::Close);

}  // namespace _Vantor
