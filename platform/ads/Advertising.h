#pragma once
// Advertising of the mobile-services package: rewarded videos with a completion event, interstitials,
// the banner, and ad removal (a purchase).
#include <memory>
#include <string>

#include "engine/event/Event.h"

namespace platform {

enum class BannerAdPosition { Top = 0, Bottom = 1 };

class Advertising {
public:
    virtual ~Advertising() = default;

    virtual bool IsRewardedAdReady() const = 0;
    // Plays a rewarded video when one is ready; a completed one raises RewardedAdCompleted.
    virtual void ShowRewardedAd() = 0;
    virtual bool IsInterstitialAdReady() const = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowInterstitialAd(const std::string& network, const std::string& placement) = 0;
    virtual void ShowBannerAd(BannerAdPosition position) = 0;
    virtual void HideBannerAd() = 0;
    virtual bool IsAdRemoved() const = 0;
    virtual void RemoveAds() = 0;

    // (network, placement) of a rewarded video watched to its end.
    engine::Event<std::string, std::string> RewardedAdCompleted;
};

// The advertising the running engine's front-end installed (none: a scripted local one, made on first use).
Advertising& Ads();
// Replaces the running engine's service (nullptr: a fresh scripted local one at the next use).
void InstallAds(std::unique_ptr<Advertising> service);

}  // namespace platform
