#include "platform/rewards/DailyRewards.h"

#include "engine/base/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace platform {

const RewardRecord* RewardList::GetReward(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= rewards.size()) return nullptr;
    return &rewards[static_cast<std::size_t>(index)];
}

void RewardList::ClaimPrize(int index) {
    if (!GetReward(index)) {
        engine::log::Warning("[REWARDS] '{}' has no reward {} to claim", sceneObject().path(), index);
        return;
    }
    onClaimPrize.Raise(index);
}

namespace {
const auto record = engine::reflect::Register<RewardRecord>("platform::RewardRecord")
                        .Field("unit", &RewardRecord::unit)
                        .Field("reward", &RewardRecord::reward)
                        .Field("image", &RewardRecord::image);
const auto list = engine::reflect::Register<RewardList>("platform::RewardList")
                      .Field("rewards", &RewardList::rewards)
                      .Operation("ClaimPrize", &RewardList::ClaimPrize);
const auto calendar = engine::reflect::Register<DailyRewards>("platform::DailyRewards").Base<RewardList>();
const auto timed = engine::reflect::Register<TimedRewards>("platform::TimedRewards").Base<RewardList>();
}  // namespace

}  // namespace platform
