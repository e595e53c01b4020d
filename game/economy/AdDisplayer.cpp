/*
 * Reacts to game state changes with banners and interstitials, and shows rewarded ads on request.
 * OnGameStateChanged drives the first two and starts ShowInterstitial as a sequence, so its delay
 * does not block the game. Each rewarded request hooks its own completion handler to the
 * platform's shared event, and that handler raises the matching static event. No reward is paid
 * here: the events carry no amount, and acting on them is up to their listeners.
 */
#include "game/economy/AdDisplayer.h"

#include "engine/base/EventJournal.h"
#include "engine/loop/ClassState.h"

namespace _Vantor {

// The count and both events are static and outlive any one AdDisplayer, so without this reset a
// count from one run would carry over into the next.
const engine::ClassState AdDisplayer::s_classState("_Vantor::AdDisplayer", [] {
    gameCount = 0;
    CompleteRewardedAdToRecoverLostGame.Clear();
    CompleteRewardedAdToEarnCoins.Clear();
});

bool AdDisplayer::CanShowRewardedAd() const {
    return platform::Ads().IsRewardedAdReady();
}

void AdDisplayer::EnableStep() {
    PersistentSingleton::EnableStep();
    GameManager::GameStateChanged.Add(this, &AdDisplayer::OnGameStateChanged);
}

void AdDisplayer::DisableStep() {
    GameManager::GameStateChanged.Remove(this, &AdDisplayer::OnGameStateChanged);
    PersistentSingleton::DisableStep();
}

void AdDisplayer::OnGameStateChanged(GameState current, GameState) {
    platform::Advertising& ads = platform::Ads();
    if (current == GameState::Playing) {
        // The cast below passes the bare number on, so BannerAdPos must keep the same values as
        // the platform's enum.
        if (showBannerAd && !ads.IsAdRemoved())
            ads.ShowBannerAd(static_cast<platform::BannerAdPosition>(bannerAdPosition));
    } else if (current == GameState::GameOver) {
        if (showBannerAd && !ads.IsAdRemoved()) ads.HideBannerAd();
        if (showInterstitialAd && !ads.IsAdRemoved()) {
            // Games count only while interstitials are enabled and ads are not removed. With
            // gamesPerInterstitial at 3, the first two game overs just count; the third starts the
            // ad and sets the count back to 0.
            ++gameCount;
            if (gameCount >= gamesPerInterstitial) {
                StartSequence(ShowInterstitial(showInterstitialDelay));
                gameCount = 0;
            }
        }
    }
}

engine::Sequence AdDisplayer::ShowInterstitial(float delay) {
    // Readiness is read before the wait, so an ad that becomes ready during the delay does not
    // change which call is made.
    const bool ready = platform::Ads().IsInterstitialAdReady();
    if (delay > 0) co_await engine::WaitSeconds(delay);
    if (ready)
        platform::Ads().ShowInterstitialAd();
    else
        platform::Ads().ShowInterstitialAd(kFallbackNetwork, kDefaultPlacement);
}

void AdDisplayer::ShowRewardedAdToRecoverLostGame() {
    platform::Advertising& ads = platform::Ads();
    if (!ads.IsRewardedAdReady()) return;
    // Added before the ad is shown, so that its completion cannot come before the handler is in
    // place. When no ad is ready, the early return leaves no handler behind.
    ads.RewardedAdCompleted.Add(this, &AdDisplayer::OnCompleteRewardedAdToRecoverLostGame);
    ads.ShowRewardedAd();
}

void AdDisplayer::ShowRewardedAdToEarnCoins() {
    platform::Advertising& ads = platform::Ads();
    if (!ads.IsRewardedAdReady()) return;
    ads.RewardedAdCompleted.Add(this, &AdDisplayer::OnCompleteRewardedAdToEarnCoins);
    ads.ShowRewardedAd();
}

void AdDisplayer::OnCompleteRewardedAdToRecoverLostGame(std::string, std::string) {
    // The handler takes itself off first, so one completion raises one event. Removing it after
    // Raise would also drop the handler of a new ad that a listener requested from within the
    // event.
    platform::Ads().RewardedAdCompleted.Remove(this, &AdDisplayer::OnCompleteRewardedAdToRecoverLostGame);
    CompleteRewardedAdToRecoverLostGame.Raise();
    engine::events::Note("CompleteRewardedAdToRecoverLostGame");
}

void AdDisplayer::OnCompleteRewardedAdToEarnCoins(std::string, std::string) {
    platform::Ads().RewardedAdCompleted.Remove(this, &AdDisplayer::OnCompleteRewardedAdToEarnCoins);
    CompleteRewardedAdToEarnCoins.Raise();
    engine::events::Note("CompleteRewardedAdToEarnCoins");
}

namespace {
const auto& bannerNames = engine::reflect::RegisterEnum<BannerAdPos>(
    "_Vantor::BannerAdPos", {{"Top", BannerAdPos::Top}, {"Bottom", BannerAdPos::Bottom}});
}  // namespace

const engine::reflect::Register<AdDisplayer> AdDisplayer::s_registration =
    engine::reflect::Register<AdDisplayer>("_Vantor::AdDisplayer")
        .Field("showBannerAd", &AdDisplayer::showBannerAd)
        .Field("bannerAdPosition", &AdDisplayer::bannerAdPosition)
        .Field("showInterstitialAd", &AdDisplayer::showInterstitialAd)
        .Field("gamesPerInterstitial", &AdDisplayer::gamesPerInterstitial)
        .Field("showInterstitialDelay", &AdDisplayer::showInterstitialDelay)
        .Field("watchAdToEarnCoins", &AdDisplayer::watchAdToEarnCoins)
        .Field("rewardedCoins", &AdDisplayer::rewardedCoins)
        .Operation("ShowRewardedAdToRecoverLostGame", &AdDisplayer::ShowRewardedAdToRecoverLostGame)
        .Operation("ShowRewardedAdToEarnCoins", &AdDisplayer::ShowRewardedAdToEarnCoins);

}  // namespace _Vantor
