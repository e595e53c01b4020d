#pragma once
// A button that plays a rewarded video and pays `rewardCoins` coins when the video is watched to its end.
// One request pays once: pressing again adds no second payment, and after a skipped video a new one may be
// watched for the same request.
#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

class RewardVideoButton : public engine::Component {
public:
    // Raised after a completed video has been paid.
    engine::EventList<> callback;
    engine::Ref<engine::Button> rewardButton;
    std::int32_t rewardCoins = 0;

    bool CanShowRewardedAd() const;
    void WatchRewardAd();
    void GiveRewardAfterVideo();
    void GiveSpinAfterVideo();

    bool awaitingVideo() const { return m_awaiting; }

protected:
    void DestructionStep() override;

private:
    void OnRewardedAdCompleted(std::string network, std::string placement);

    bool m_awaiting = false;
    static const engine::reflect::Register<RewardVideoButton> s_registration;
};
