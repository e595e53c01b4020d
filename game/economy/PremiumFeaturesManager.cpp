/*
 * On creation, starts the purchase services if enabled and sends the tracking request if the
 * settings hold no mark of an earlier one.
 */
#include "game/economy/PremiumFeaturesManager.h"

#include "engine/loop/Engine.h"
#include "platform/purchases/Store.h"

namespace _Vantor {

void PremiumFeaturesManager::CreationStep() {
    PersistentSingleton::CreationStep();
    // A duplicate on its way out does this too; both steps are idempotent.
    platform::Store& services = platform::Purchases();
    if (enablePremiumFeatures) services.Initialize();
    engine::SettingsStore& store = engine::Engine::Current().settings();
    // A missing key reads as 0. The mark is set without waiting for the answer, so a refusal is
    // not followed by a second request.
    if (store.GetInt(TRACKING_KEY, 0) == 0) {
        services.RequestTrackingAuthorization([](int) {});
        store.SetInt(TRACKING_KEY, 1);
    }
}

const engine::reflect::Register<PremiumFeaturesManager> PremiumFeaturesManager::s_registration =
    engine::reflect::Register<PremiumFeaturesManager>("_Vantor::PremiumFeaturesManager")
        .Field("enablePremiumFeatures", &PremiumFeaturesManager::enablePremiumFeatures);

}  // namespace _Vantor
