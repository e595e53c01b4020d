#pragma once
// Advertising without a network. How a rewarded video plays is chosen when the service is made: in a
// window it "plays" as an overlay for `playSeconds` and then completes on its own; in scripts and tests
// it waits for Complete() or Fail(), so they decide. Ads are ready unless told otherwise; ad removal is
// kept in the settings store.
#include <string>
#include <vector>

#include "platform/ads/Advertising.h"

namespace platform {

class LocalAds : public Advertising {
public:
    enum class Playback { Scripted, Overlay };
    explicit LocalAds(Playback playback = Playback::Scripted) : m_playback(playback) {}

    static constexpr const char* kNetwork = "LocalAds";
    static constexpr const char* kPlacement = "Default";
    static constexpr const char* kAdsRemovedKey = "LocalAdsRemoved";
    static constexpr double playSeconds = 3.0;

    bool IsRewardedAdReady() const override { return m_rewardedReady && !m_playing; }
    void ShowRewardedAd() override;
    bool IsInterstitialAdReady() const override { return m_interstitialReady; }
    void ShowInterstitialAd() override;
    void ShowInterstitialAd(const std::string& network, const std::string& placement) override;
    void ShowBannerAd(BannerAdPosition position) override;
    void HideBannerAd() override { m_bannerShown = false; }
    bool IsAdRemoved() const override;
    void RemoveAds() override;

    // What scripts and tests control and see.
    void SetRewardedReady(bool ready) { m_rewardedReady = ready; }
    void SetInterstitialReady(bool ready) { m_interstitialReady = ready; }
    bool playingRewardedAd() const { return m_playing; }
    // Ends the playing video as watched (raises the completion) or as skipped; false when none plays.
    bool Complete();
    bool Fail();
    bool bannerShown() const { return m_bannerShown; }
    BannerAdPosition bannerPosition() const { return m_bannerPosition; }
    // "network/placement" of every interstitial shown, oldest first.
    const std::vector<std::string>& interstitialsShown() const { return m_interstitials; }

private:
    Playback m_playback;
    bool m_rewardedReady = true;
    bool m_interstitialReady = true;
    bool m_playing = false;
    bool m_bannerShown = false;
    BannerAdPosition m_bannerPosition = BannerAdPosition::Bottom;
    std::vector<std::string> m_interstitials;
};

// The local service when it is the one the running engine uses, else nullptr.
LocalAds* LocalAdsInUse();

}  // namespace platform
