#pragma once
// The in-app review prompt (`Reviews`) and the rule for when to show it (`RatingRequester`): after a number
// of games started or days since install, and again after a number of games or days since the last prompt.
#include <cstdint>

#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Singleton.h"
#include "game/level/GameManager.h"

namespace engine {
class ClassState;
}

class Reviews : public engine::Component {
public:
    static Reviews* instance() { return s_instance.get(); }
    // Requests the review flow and, when that succeeds, launches it. Without a Reviews object, nothing.
    static void RequestGooglePlayReview();

protected:
    void CreationStep() override;

private:
    engine::Sequence ReviewSequence();
    static inline engine::Ref<Reviews> s_instance;
    // Put back at the start values when a run begins and ends.
    static const engine::ClassState s_classState;
    static const engine::reflect::Register<Reviews> s_registration;
};

namespace _Vantor {

enum class RequestMode : std::int32_t { GameBased = 0, TimeBased = 1 };

class RatingRequester : public Core::Utilities::PersistentSingleton<RatingRequester> {
public:
    static constexpr const char* GAMES_PLAYED_PPK = "DRELK_GAMES_PLAYED";
    static constexpr const char* INSTALL_TIMESTAMP_PPK = "DRELK_INSTALL_TIMESTAMP";
    static constexpr const char* LAST_REQUEST_GAMES_PLAYED_PPK = "DRELK_LAST_REQUEST_GAMES_PLAYED";
    static constexpr const char* LAST_REQUEST_TIME_PPK = "DRELK_LAST_REQUEST_TIME";

    RequestMode requestMode = RequestMode::GameBased;
    std::int32_t gamesPlayedAfterInstall = 2;
    std::int32_t gamesPlayedBetweenRequests = 10;
    std::int32_t daysAfterInstall = 14;
    std::int32_t daysBetweenRequests = 14;

    bool CanRequestNow() const;

protected:
    void EnableStep() override;
    void DisableStep() override;
    void FirstActivation() override;

private:
    void OnGameStateChanged(GameState current, GameState previous);
    engine::Sequence RequestRating(float delay);

    static const engine::reflect::Register<RatingRequester> s_registration;
};

}  // namespace _Vantor
