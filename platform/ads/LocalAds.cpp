/*
 * Plays rewarded videos as a single playing flag: ShowRewardedAd sets it, and Complete or Fail
 * clears it, called by the overlay or by a script. Only completion raises the event that listeners
 * can reward. Interstitials and the banner are merely recorded, and both are suppressed once ad
 * removal is stored in the settings.
 */
#include "platform/ads/LocalAds.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdOverlay.h"

namespace platform {

Advertising& Ads() {
    engine::Engine& running = engine::Engine::Current();
    if (Advertising* installed = running.findService<Advertising>()) return *installed;
    return *running.InstallService<Advertising>(std::make_unique<LocalAds>());
}

void InstallAds(std::unique_ptr<Advertising> service) {
    engine::Engine::Current().InstallService(std::move(service));
}

namespace {
// A screen-filling canvas above everything else, which stands for the video while it plays.
void ShowOverlay(engine::Engine& running) {
    engine::SceneObject& overlay = running.scenes().active().CreateObject("RewardedAdOverlay");
    overlay.AddComponent<engine::Canvas>().sortOrder = 1000;
    overlay.AddComponent<engine::ScreenRect>().size = {1280.0f, 720.0f};
    overlay.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.85f};
    engine::SceneObject& caption = overlay.CreateChild("Caption");
    caption.AddComponent<engine::ScreenRect>().size = {800.0f, 80.0f};
    caption.AddComponent<engine::Text>().text = "Rewarded video playing...";
    overlay.AddComponent<AdOverlay>().seconds = LocalAds::playSeconds;
}
}  // namespace

LocalAds* LocalAdsInUse() {
    // Ads() installs a local service when there is none, so nullptr here means that another
    // implementation is installed.
    return dynamic_cast<LocalAds*>(&Ads());
}

void LocalAds::ShowRewardedAd() {
    if (!IsRewardedAdReady()) {
        engine::log::Warning("[ADS] No rewarded ad is ready");
        return;
    }
    // Makes IsRewardedAdReady() false, so a second request during playback is refused with the
    // warning above.
    m_playing = true;
    engine::log::Info("[ADS] Rewarded ad playing");
    if (m_playback == Playback::Overlay) ShowOverlay(engine::Engine::Current());
}

bool LocalAds::Complete() {
    if (!m_playing) return false;
    // Cleared before the event is raised, so a listener may start the next video at once and a
    // repeated Complete() returns false.
    m_playing = false;
    engine::log::Info("[ADS] Rewarded ad completed");
    RewardedAdCompleted.Raise(kNetwork, kPlacement);
    return true;
}

bool LocalAds::Fail() {
    if (!m_playing) return false;
    m_playing = false;
    engine::log::Info("[ADS] Rewarded ad skipped");
    return true;
}

void LocalAds::ShowInterstitialAd() {
    ShowInterstitialAd(kNetwork, kPlacement);
}

void LocalAds::ShowInterstitialAd(const std::string& network, const std::string& placement) {
    // After ad removal nothing is recorded or logged. Rewarded videos make no such check and still
    // play.
    if (IsAdRemoved()) return;
    m_interstitials.push_back(network + "/" + placement);
    engine::log::Info("[ADS] Interstitial shown on {}/{}", network, placement);
}

void LocalAds::ShowBannerAd(BannerAdPosition position) {
    if (IsAdRemoved()) return;
    m_bannerShown = true;
    m_bannerPosition = position;
}

bool LocalAds::IsAdRemoved() const {
    // A missing key reads as 0, so ads count as present until RemoveAds() stores 1.
    return engine::Engine::Current().settings().GetInt(kAdsRemovedKey, 0) != 0;
}

void LocalAds::RemoveAds() {
    engine::SettingsStore& store = engine::Engine::Current().settings();
    store.SetInt(kAdsRemovedKey, 1);
    store.Flush();
    // The stored setting only stops later ShowBannerAd() calls, so a banner already showing is
    // hidden here.
    m_bannerShown = false;
}

}  // namespace platform
