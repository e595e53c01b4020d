#pragma once
// Starts the mobile-services platform and asks once per installation for permission to track.
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Singleton.h"

namespace _Vantor {

class PremiumFeaturesManager : public Core::Utilities::PersistentSingleton<PremiumFeaturesManager> {
public:
    static constexpr const char* TRACKING_KEY = "Tracking";
    bool enablePremiumFeatures = true;

protected:
    void CreationStep() override;

private:
    static const engine::reflect::Register<PremiumFeaturesManager> s_registration;
};

}  // namespace _Vantor
