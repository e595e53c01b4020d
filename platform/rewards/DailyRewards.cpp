/*
 * Lets a player claim rewards in order with a waiting time between claims, and keeps the progress
 * in the engine's settings. ClaimPrize() relies on CanClaim(), which checks the index against the
 * stored position and the clock against the stored claim time. A successful claim writes both,
 * flushes them and then raises onClaimPrize. FrameStep() applies the same test to the buttons.
 */
#include "platform/rewards/DailyRewards.h"

#include <charconv>
#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace platform {

namespace {

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               engine::Engine::Current().app().Now().time_since_epoch())
        .count();
}

}  // namespace

const RewardRecord* RewardList::GetReward(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= rewards.size()) return nullptr;
    return &rewards[static_cast<std::size_t>(index)];
}

const RewardList::StorageKeys& RewardList::Keys() const {
    // The test on `next` forces the first build, before any key exists; afterwards a changed
    // storageKey causes a rebuild.
    if (m_keys.next.empty() || m_keys.prefix != storageKey) {
        m_keys.prefix = storageKey;
        m_keys.next = storageKey + ".next";
        m_keys.lastClaim = storageKey + ".lastClaim";
    }
    return m_keys;
}

int RewardList::NextIndex() const {
    const int next = engine::Engine::Current().settings().GetInt(Keys().next, 0);
    // A stored position can outlast a shortened list: 5 with only 3 rewards left falls back to 0.
    return GetReward(next) ? next : 0;
}

bool RewardList::CanClaim(int index) const {
    if (!GetReward(index) || index != NextIndex()) return false;
    const std::string* last = engine::Engine::Current().settings().FindString(Keys().lastClaim);
    if (!last || last->empty()) return true;
    std::int64_t lastSeconds = 0;
    const char* end = last->data() + last->size();
    // An unreadable time counts as no claim yet.
    if (const auto [stop, error] = std::from_chars(last->data(), end, lastSeconds); error != std::errc{})
        return true;
    // 24 hours make 86400 seconds: a claim 86399 seconds ago still blocks the next one, a claim
    // 86400 seconds ago does not.
    return static_cast<double>(NowSeconds() - lastSeconds) >= double{claimIntervalHours} * 3600.0;
}

void RewardList::ClaimPrize(int index) {
    if (!GetReward(index)) {
        engine::log::Warning("[REWARDS] '{}' has no reward {} to claim", sceneObject().path(), index);
        return;
    }
    if (!CanClaim(index)) {
        engine::log::Info("[REWARDS] '{}': reward {} cannot be claimed now", sceneObject().path(), index);
        return;
    }
    engine::SettingsStore& store = engine::Engine::Current().settings();
    // GetReward() has already ruled out an empty list, so the divisor is not zero. With 7 rewards,
    // claiming index 6 stores 0.
    store.SetInt(Keys().next, (index + 1) % static_cast<int>(rewards.size()));
    store.SetString(Keys().lastClaim, std::to_string(NowSeconds()));
    store.Flush();
    // Makes the next FrameStep() refresh the buttons instead of waiting out the quarter second.
    m_nextButtonCheck = 0;
    // Raised last, so a handler that calls CanClaim() or ClaimPrize() meets the new position and
    // time.
    onClaimPrize.Raise(index);
}

void RewardList::FrameStep() {
    // The buttons change with the wall clock's seconds at most: no need to look every frame.
    const double now = engine::Engine::Current().time().unscaledTime();
    if (now < m_nextButtonCheck) return;
    m_nextButtonCheck = now + 0.25;
    // A button past the end of the rewards is made non-interactable, as CanClaim() is false there;
    // empty references are skipped.
    for (std::size_t i = 0; i < claimButtons.size(); ++i)
        if (engine::Button* button = claimButtons[i].get())
            button->interactable = CanClaim(static_cast<int>(i));
}

namespace {
const auto record = engine::reflect::Register<RewardRecord>("platform::RewardRecord")
                        .Field("unit", &RewardRecord::unit)
                        .Field("reward", &RewardRecord::reward)
                        .Field("image", &RewardRecord::image);
const auto list = engine::reflect::Register<RewardList>("platform::RewardList")
                      .Field("rewards", &RewardList::rewards)
                      .Field("claimIntervalHours", &RewardList::claimIntervalHours)
                      .Field("storageKey", &RewardList::storageKey)
                      .Field("claimButtons", &RewardList::claimButtons)
                      .Operation("ClaimPrize", &RewardList::ClaimPrize);
const auto calendar = engine::reflect::Register<DailyRewards>("platform::DailyRewards").Base<RewardList>();
const auto timed = engine::reflect::Register<TimedRewards>("platform::TimedRewards").Base<RewardList>();
}  // namespace

}  // namespace platform
