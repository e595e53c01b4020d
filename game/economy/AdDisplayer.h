#pragma once
// The ad policy of the play runs: a banner while playing, an interstitial after every few finished games
// (none once ads are removed), and two rewarded videos that announce their completion by events.
#include <cstdint>
#include <string>

#include "engine/event/Event.h"
#include "engine/loop/Sequence.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Singleton.h"
#include "game/level/GameManager.h"
#include "platform/ads/Advertising.h"

namespace engine {
class ClassState;
}

namespace _Vantor {

enum class BannerAdPos : std::int32_t { Top = 0, Bottom = 1 };

class AdDisplayer : public Core::Utilities::PersistentSingleton<AdDisplayer> {
public:
    // The network of the interstitial shown when none was ready at game over.
    static constexpr const char* kFallbackNetwork = "FallbackNetwork";
    static constexpr const char* kDefaultPlacement = "Default";

    bool showBannerAd = true;
    BannerAdPos bannerAdPosition = BannerAdPos::Bottom;
    bool showInterstitialAd = true;
    std::int32_t gamesPerInterstitial = 3;
    float showInterstitialDelay = 2.0f;
    bool watchAdToEarnCoins = true;
    std::int32_t rewardedCoins = 50;

    static inline std::int32_t gameCount = 0;
    static inline engine::Event<> CompleteRewardedAdToRecoverLostGame;
    static inline engine::Event<> CompleteRewardedAdToEarnCoins;
    // Put back at the start values when a run begins and ends.
    static const engine::ClassState s_classState;

    static AdDisplayer* Instance() { return instance(); }

    bool CanShowRewardedAd() const;
    void ShowRewardedAdToRecoverLostGame();
    void ShowRewardedAdToEarnCoins();

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    void OnGameStateChanged(GameState current, GameState previous);
    engine::Sequence ShowInterstitial(float delay);
    void OnCompleteRewardedAdToRecoverLostGame(std::string network, std::string placement);
    void OnCompleteRewardedAdToEarnCoins(std::string network, std::string placement);

    static const engine::reflect::Register<AdDisplayer> s_registration;
};

}  // namespace _Vantor
