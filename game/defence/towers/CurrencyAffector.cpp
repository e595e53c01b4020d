/*
 * Connects a currency gainer to the level's currency and plays effects on its gains.
 * FirstActivation binds the gainer, FrameStep passes it the frame time, and its currencyChanged
 * event comes back to OnCurrencyChanged, which is subscribed only between EnableStep and
 * DisableStep.
 */
#include "game/defence/towers/CurrencyAffector.h"

#include <stdexcept>

#include "engine/audio/SoundPlayer.h"
#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/ParticleEffect.h"
#include "game/defence/agents/LevelManager.h"

namespace TowerDefense::Affectors {

const engine::reflect::Register<CurrencyAffector> CurrencyAffector::s_registration =
    engine::reflect::Register<CurrencyAffector>("TowerDefense::Affectors::CurrencyAffector")
        .Base<Affector>()
        .Field("currencyGainer", &CurrencyAffector::currencyGainer)
        .Field("descriptionFormat", &CurrencyAffector::descriptionFormat)
        .Field("audioSource", &CurrencyAffector::audioSource)
        .Field("currencyParticleSystem", &CurrencyAffector::currencyParticleSystem);

void CurrencyAffector::FirstActivation() {
    Level::LevelManager* manager = Level::LevelManager::instance();
    // A manager that has no currency yet takes the same path and gives the same warning. The
    // binding is not tried again here.
    if (!manager || !manager->currency()) {
        engine::log::Warning("[TOWER] {} earns nothing: there is no level manager", sceneObject().path());
        return;
    }
    // A rate the gainer refuses is logged instead of stopping the activation; the component stays
    // enabled and FrameStep goes on ticking.
    try {
        currencyGainer.Initialize(*manager->currency());
    } catch (const std::out_of_range&) {
        engine::log::Error("[TOWER] {} has a negative currencyGainRate ({}): it earns nothing",
                           sceneObject().path(), currencyGainer.constantCurrencyGainRate);
    }
}

void CurrencyAffector::FrameStep() {
    currencyGainer.Tick(engine::Time::Now().deltaTime());
}

// Paired with DisableStep, so switching the affector off and on again leaves one subscription, and
// one sound per gain, not two.
void CurrencyAffector::EnableStep() {
    Affector::EnableStep();
    currencyGainer.currencyChanged.Add(this, &CurrencyAffector::OnCurrencyChanged);
}

void CurrencyAffector::DisableStep() {
    Affector::DisableStep();
    currencyGainer.currencyChanged.Remove(this, &CurrencyAffector::OnCurrencyChanged);
}

void CurrencyAffector::OnCurrencyChanged(TowerDefense::Economy::CurrencyChangeInfo) {
    if (audioSource) audioSource->Play();
    if (currencyParticleSystem) currencyParticleSystem->Play();
}

}  // namespace TowerDefense::Affectors
