// The local advertising service: the video overlay, completion and skipping, and ad removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/object/Scene.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/LocalAds.h"
#include "tests/support/EngineFixture.h"

namespace {

// Plays rewarded videos on the local ad service and checks who ends them: an overlay that counts
// down, an overlay destroyed early, or a direct call to Complete. The fixture listens to the
// completion event and collects the network names, so an empty list means that no reward was
// given. Banner and interstitial tests use the same service and also restart the engine to see
// what was kept.
class LocalAdsTest : public testing_support::EngineTest {
protected:
    LocalAdsTest() {
        ads().RewardedAdCompleted.Add(
            this, [this](std::string network, std::string) { completions.push_back(network); });
    }
    // The handler writes to a member of this fixture, so it must be gone before the fixture is.
    ~LocalAdsTest() override { ads().RewardedAdCompleted.RemoveAll(this); }
    platform::LocalAds& ads() { return *platform::LocalAdsInUse(); }
    // Starts a video as the desktop does: with its overlay.
    platform::AdOverlay& PlayWithOverlay() {
        ads().ShowRewardedAd();
        auto& overlay = scene().CreateObject("Overlay").AddComponent<platform::AdOverlay>();
        overlay.seconds = platform::LocalAds::playSeconds;
        return overlay;
    }
    std::vector<std::string> completions;
};

TEST_F(LocalAdsTest, TheOverlayCompletesTheVideoAfterItsSecondsAndGoes) {
    PlayWithOverlay();
    EXPECT_FALSE(ads().IsRewardedAdReady());
    // The two runs bracket the playing time: nothing at 2.9 s, one completion by 3.1 s.
    RunSeconds(2.9);
    EXPECT_TRUE(completions.empty());
    RunSeconds(0.2);
    EXPECT_EQ(completions, (std::vector<std::string>{"LocalAds"}));
    EXPECT_FALSE(ads().playingRewardedAd());
    RunFrames(1);
    EXPECT_TRUE(std::none_of(scene().roots().begin(), scene().roots().end(),
                             [](const auto& root) { return root->name() == "Overlay"; }));
}

TEST_F(LocalAdsTest, LeavingBeforeTheEndSkipsTheVideo) {
    platform::AdOverlay& overlay = PlayWithOverlay();
    RunSeconds(1);
    // Destroying the overlay before its time is up counts as leaving the video.
    engine::DestroyNow(overlay.sceneObject());
    EXPECT_FALSE(ads().playingRewardedAd());
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(logs.Contains("[ADS] Rewarded ad skipped"));
}

TEST_F(LocalAdsTest, HeadlessVideosWaitForTheScriptAndCompleteOnce) {
    ads().ShowRewardedAd();
    // Longer than an overlay would take, to show that time alone does not end a video without one.
    RunSeconds(5);
    EXPECT_TRUE(ads().playingRewardedAd());
    EXPECT_TRUE(ads().Complete());
    EXPECT_FALSE(ads().Complete());
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(LocalAdsTest, RemovedAdsShowNoBannerOrInterstitialAndStayRemovedAfterARestart) {
    ads().ShowBannerAd(platform::BannerAdPosition::Top);
    EXPECT_TRUE(ads().bannerShown());
    ads().RemoveAds();
    EXPECT_FALSE(ads().bannerShown());
    ads().ShowBannerAd(platform::BannerAdPosition::Top);
    ads().ShowInterstitialAd();
    EXPECT_FALSE(ads().bannerShown());
    EXPECT_TRUE(ads().interstitialsShown().empty());
    RestartEngine();
    // Removal outlasts the restart but does not take the rewarded videos away.
    EXPECT_TRUE(platform::Ads().IsAdRemoved());
    EXPECT_TRUE(platform::Ads().IsRewardedAdReady());
}

}  // namespace
