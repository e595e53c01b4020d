/*
 * Equips an engine with one of two sets of services. Both share the review prompt and the local
 * notifications; they differ in how videos and purchases finish and in whether addresses are
 * opened.
 */
#include "platform/Services.h"

#include <memory>

#include "engine/app/AddressOpener.h"
#include "engine/loop/Engine.h"
#include "platform/MobileServices.h"
#include "platform/ads/InAppReview.h"
#include "platform/ads/LocalAds.h"
#include "platform/purchases/OfflineStore.h"

namespace platform {

namespace {
void InstallCommon(engine::Engine& running) {
    running.InstallService(std::make_unique<InAppReview>());
    running.InstallService(MobileServices::LocalNotificationsOf(running));
}
}  // namespace

void InstallWindowServices(engine::Engine& running) {
    InstallCommon(running);
    // The interface is the template argument because Ads() looks the service up as Advertising,
    // not as LocalAds.
    running.InstallService<Advertising>(std::make_unique<LocalAds>(LocalAds::Playback::Overlay));
    running.InstallService<Store>(std::make_unique<OfflineStore>(OfflineStore::Completion::AtOnce));
    auto opener = std::make_shared<engine::AddressOpener>();
    // The callback shares ownership of the opener, which keeps it alive after this function
    // returns.
    running.app().SetAddressOpener([opener](const std::string& address) { opener->Open(address); });
}

void InstallScriptedServices(engine::Engine& running) {
    InstallCommon(running);
    running.InstallService<Advertising>(std::make_unique<LocalAds>(LocalAds::Playback::Scripted));
    running.InstallService<Store>(std::make_unique<OfflineStore>(OfflineStore::Completion::Scripted));
    running.app().SetAddressOpener(nullptr);
}

}  // namespace platform
