#pragma once
// The runner's score of the current run and the best score ever reached, kept in the settings store under
// "HIGHSCORE". It survives scene changes; the first one created wins and later copies remove themselves. The
// copy that comes with each runner scene starts that scene's score at 0.
#include <cstdint>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ClassState;
}

namespace _Vantor {

class ScoreManager : public engine::Component {
public:
    static ScoreManager* Instance() { return s_Instance.get(); }
    // Raised with the new score on every AddScore.
    static inline engine::Event<std::int32_t> ScoreUpdated;
    // Raised with the new high score when it rises.
    static inline engine::Event<std::int32_t> HighscoreUpdated;

    static constexpr const char* HIGHSCORE = "HIGHSCORE";

    std::int32_t Score = 0;
    std::int32_t HighScore = 0;
    // Whether the last AddScore took the score above the best one.
    bool HasNewHighScore = false;

    void AddScore(std::int32_t amount);
    // Keeps and stores `newHighScore` only when it beats the current best.
    void UpdateHighScore(std::int32_t newHighScore);
    // Score back to 0, best score from the settings store.
    void Reset();

protected:
    void CreationStep() override;
    void FirstActivation() override;

private:
    static inline engine::Ref<ScoreManager> s_Instance;
    // Put back at the start values when a run begins and ends.
    static const engine::ClassState s_classState;
};

}  // namespace _Vantor
