/*
 * Ties a rewarded video to a wallet payment through the ad service's completion event.
 * WatchRewardAd subscribes and shows the video; the completion handler unsubscribes, pays the
 * coins and then raises the callback. m_awaiting mirrors the subscription, so it decides both
 * whether to subscribe and whether destruction has to unsubscribe.
 */
#include "game/economy/RewardVideoButton.h"

#include "game/economy/ProfileWallets.h"
#include "platform/ads/Advertising.h"

bool RewardVideoButton::CanShowRewardedAd() const {
    return platform::Ads().IsRewardedAdReady();
}

void RewardVideoButton::WatchRewardAd() {
    // Leaves before subscribing, so a press without a ready video opens no request.
    if (!CanShowRewardedAd()) return;
    platform::Advertising& ads = platform::Ads();
    // After a skipped video the request still stands: a new video may pay it, but only once.
    if (!m_awaiting) ads.RewardedAdCompleted.Add(this, &RewardVideoButton::OnRewardedAdCompleted);
    m_awaiting = true;
    ads.ShowRewardedAd();
}

void RewardVideoButton::OnRewardedAdCompleted(std::string, std::string) {
    // Unsubscribes before paying, so a later completion pays nothing unless a new request was
    // made.
    platform::Ads().RewardedAdCompleted.Remove(this, &RewardVideoButton::OnRewardedAdCompleted);
    m_awaiting = false;
    GiveRewardAfterVideo();
    callback.Invoke();
}

void RewardVideoButton::GiveRewardAfterVideo() {
    economy::AddToWallet(economy::Wallet::Coins, rewardCoins, "RewardVideoButton");
}

// Not part of the completion handler. It uses rewardCoins as the number of spins: 3 gives three
// spins, not three coins.
void RewardVideoButton::GiveSpinAfterVideo() {
    economy::AddToWallet(economy::Wallet::Spins, rewardCoins, "RewardVideoButton");
}

// A request may still be open here; the event must not keep a handler for a destroyed object.
void RewardVideoButton::DestructionStep() {
    if (m_awaiting)
        platform::Ads().RewardedAdCompleted.Remove(this, &RewardVideoButton::OnRewardedAdCompleted);
    engine::Component::DestructionStep();
}

const engine::reflect::Register<RewardVideoButton> RewardVideoButton::s_registration =
    engine::reflect::Register<RewardVideoButton>("RewardVideoButton")
        .Field("callback", &RewardVideoButton::callback)
        .Field("rewardButton", &RewardVideoButton::rewardButton)
        .Field("rewardCoins", &RewardVideoButton::rewardCoins)
        .Operation("WatchRewardAd", &RewardVideoButton::WatchRewardAd)
        .Operation("GiveRewardAfterVideo", &RewardVideoButton::GiveRewardAfterVideo)
        .Operation("GiveSpinAfterVideo", &RewardVideoButton::GiveSpinAfterVideo);
