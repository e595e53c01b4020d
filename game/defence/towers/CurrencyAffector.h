#pragma once
// An income tower's affector: while enabled (that is, while the waves are in play) it ticks its currency
// gainer, which adds `constantCurrencyAddition` to the level currency every 1 / `constantCurrencyGainRate`
// seconds; each gain plays the optional sound and particles.
//
// `descriptionFormat` is for the HUD: "{1}" stands for the amount per gain and "{2}" for the gains per
// second ("{0}" for the affector's description).
#include <string>

#include "engine/object/Ref.h"
#include "game/defence/agents/CurrencyGainer.h"
#include "game/defence/towers/Affector.h"

namespace engine {
class ParticleEffect;
class SoundPlayer;
}  // namespace engine

namespace TowerDefense::Affectors {

class CurrencyAffector : public Affector {
public:
    Economy::CurrencyGainer currencyGainer;
    std::string descriptionFormat = "<b>Produces</b> {1} at {2} units per second";
    engine::Ref<engine::SoundPlayer> audioSource;                // [opt] played on each gain
    engine::Ref<engine::ParticleEffect> currencyParticleSystem;  // [opt] played on each gain

protected:
    void FirstActivation() override;
    void FrameStep() override;
    void EnableStep() override;
    void DisableStep() override;

private:
    void OnCurrencyChanged(TowerDefense::Economy::CurrencyChangeInfo info);
    static const engine::reflect::Register<CurrencyAffector> s_registration;
};

}  // namespace TowerDefense::Affectors
