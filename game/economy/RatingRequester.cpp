/*
 * Counts games and asks for a store review at game over when the chosen mode allows it.
 * RatingRequester keeps its counters and times in the settings store, so the limits hold across
 * runs, and passes the request to Reviews, which runs the platform's two-step flow as a sequence.
 * A Reviews component must exist for the flow to start.
 */
#include "game/economy/RatingRequester.h"

#include <chrono>
#include <memory>

#include "engine/loop/ClassState.h"
#include "engine/loop/Engine.h"
#include "game/economy/StoredTime.h"
#include "platform/ads/InAppReview.h"

const engine::ClassState Reviews::s_classState("Reviews", [] { s_instance.reset(); });

// The component created last becomes the one that static requests go to.
void Reviews::CreationStep() {
    engine::Component::CreationStep();
    s_instance = this;
}

void Reviews::RequestGooglePlayReview() {
    if (Reviews* reviews = instance()) reviews->StartSequence(reviews->ReviewSequence());
}

engine::Sequence Reviews::ReviewSequence() {
    // Polled a frame at a time: the flows answer asynchronously on a device.
    std::shared_ptr<platform::ReviewOperation> request = platform::ReviewService().RequestReviewFlow();
    while (!request->isDone)
        co_await engine::WaitNextFrame();
    // A failed request ends the sequence here, since the launch step depends on it.
    if (request->error != 0) co_return;
    std::shared_ptr<platform::ReviewOperation> launch = platform::ReviewService().LaunchReviewFlow();
    while (!launch->isDone)
        co_await engine::WaitNextFrame();
}

namespace _Vantor {

namespace {

using economy::Instant;

engine::SettingsStore& Store() {
    return engine::Engine::Current().settings();
}
Instant Now() {
    return engine::Engine::Current().app().Now();
}
// Part days are dropped: 47 hours count as 1 day.
int WholeDaysSince(Instant then) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(Now() - then).count());
}

}  // namespace

void RatingRequester::EnableStep() {
    PersistentSingleton::EnableStep();
    // DisableStep removes the same handler, so games are counted only while this component is
    // enabled.
    GameManager::GameStateChanged.Add(this, &RatingRequester::OnGameStateChanged);
}

void RatingRequester::DisableStep() {
    GameManager::GameStateChanged.Remove(this, &RatingRequester::OnGameStateChanged);
    PersistentSingleton::DisableStep();
}

void RatingRequester::FirstActivation() {
    PersistentSingleton::FirstActivation();
    // An empty Instant stands for "nothing stored". Only then is the time written, so later runs
    // keep the first date.
    if (economy::ReadStoredTime(Store(), INSTALL_TIMESTAMP_PPK, Instant{}) == Instant{})
        economy::StoreTime(Store(), INSTALL_TIMESTAMP_PPK, Now());
}

void RatingRequester::OnGameStateChanged(GameState current, GameState) {
    // Every change to Playing counts as a game, whatever state came before.
    if (current == GameState::Playing) {
        Store().SetInt(GAMES_PLAYED_PPK, Store().GetInt(GAMES_PLAYED_PPK, 0) + 1);
    } else if (current == GameState::GameOver && CanRequestNow()) {
        StartSequence(RequestRating(0.1f));
    }
}

// Both modes apply two limits: a minimum since installation and a minimum since the last request.
bool RatingRequester::CanRequestNow() const {
    switch (requestMode) {
        case RequestMode::GameBased: {
            const int games = Store().GetInt(GAMES_PLAYED_PPK, 0);
            if (games < gamesPlayedAfterInstall) return false;
            // Before any request the fallback of -9999 makes the gap large: after 3 games it is
            // 10002, so the first request is normally held back only by the install limit. The
            // subtraction is done in 64 bits.
            return std::int64_t{games} - Store().GetInt(LAST_REQUEST_GAMES_PLAYED_PPK, -9999) >=
                   gamesPlayedBetweenRequests;
        }
        case RequestMode::TimeBased:
            // A missing install time reads as now, which gives 0 days and makes the player wait.
            if (WholeDaysSince(economy::ReadStoredTime(Store(), INSTALL_TIMESTAMP_PPK, Now())) <
                daysAfterInstall)
                return false;
            // Here a missing time reads as the empty Instant, far in the past, so a first request
            // is not delayed.
            return WholeDaysSince(economy::ReadStoredTime(Store(), LAST_REQUEST_TIME_PPK, Instant{})) >=
                   daysBetweenRequests;
    }
    return true;
}

// The request is recorded after the delay whatever the review flow's outcome, so a failed flow
// also starts a new waiting period. Only the current mode's mark is written.
engine::Sequence RatingRequester::RequestRating(float delay) {
    Reviews::RequestGooglePlayReview();
    co_await engine::WaitSeconds(delay);
    if (requestMode == RequestMode::TimeBased)
        economy::StoreTime(Store(), LAST_REQUEST_TIME_PPK, Now());
    else if (requestMode == RequestMode::GameBased)
        Store().SetInt(LAST_REQUEST_GAMES_PLAYED_PPK, Store().GetInt(GAMES_PLAYED_PPK, 0));
}

namespace {
const auto& modeNames = engine::reflect::RegisterEnum<RequestMode>(
    "_Vantor::RequestMode", {{"GameBased", RequestMode::GameBased}, {"TimeBased", RequestMode::TimeBased}});
}  // namespace

const engine::reflect::Register<RatingRequester> RatingRequester::s_registration =
    engine::reflect::Register<RatingRequester>("_Vantor::RatingRequester")
        .Field("requestMode", &RatingRequester::requestMode)
        .Field("gamesPlayedAfterInstall", &RatingRequester::gamesPlayedAfterInstall)
        .Field("gamesPlayedBetweenRequests", &RatingRequester::gamesPlayedBetweenRequests)
        .Field("daysAfterInstall", &RatingRequester::daysAfterInstall)
        .Field("daysBetweenRequests", &RatingRequester::daysBetweenRequests);

}  // namespace _Vantor

const engine::reflect::Register<Reviews> Reviews::s_registration =
    engine::reflect::Register<Reviews>("Reviews");
