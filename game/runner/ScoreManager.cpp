/*
 * Counts the run's score and writes the best score to the settings as soon as it is beaten, not at
 * the end of the run. AddScore drives everything: it announces the score, then passes a better one
 * to UpdateHighScore, which stores and announces it.
 */
#include "game/runner/ScoreManager.h"

#include "engine/loop/ClassState.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/FirstInstance.h"

namespace _Vantor {

const engine::ClassState ScoreManager::s_classState("_Vantor::ScoreManager", [] {
    s_Instance.reset();
    ScoreUpdated.Clear();
    HighscoreUpdated.Clear();
});

void ScoreManager::CreationStep() {
    engine::Component::CreationStep();
    // Every runner scene brings its own copy: the copy goes, and the score of the new scene starts at 0.
    if (!Core::Utilities::KeepFirstForTheRun(s_Instance, *this)) s_Instance->Reset();
}

void ScoreManager::FirstActivation() {
    engine::Component::FirstActivation();
    Reset();
}

void ScoreManager::Reset() {
    Score = 0;
    HighScore = engine::Engine::Current().settings().GetInt(HIGHSCORE, 0);
    HasNewHighScore = false;
}

void ScoreManager::AddScore(std::int32_t amount) {
    Score += amount;
    ScoreUpdated.Raise(Score);
    // The comparison must come before UpdateHighScore, which raises HighScore to the same value.
    // With a best of 10, going from 9 to 11 sets the flag and stores 11. ScoreUpdated listeners
    // run earlier still and see the flag of the previous call.
    HasNewHighScore = Score > HighScore;
    if (HasNewHighScore) UpdateHighScore(Score);
}

void ScoreManager::UpdateHighScore(std::int32_t newHighScore) {
    // An equal score returns here too, so it causes neither a write nor an event.
    if (HighScore >= newHighScore) return;
    HighScore = newHighScore;
    engine::Engine::Current().settings().SetInt(HIGHSCORE, HighScore);
    HighscoreUpdated.Raise(HighScore);
}

namespace {
const auto registration = engine::reflect::Register<ScoreManager>("_Vantor::ScoreManager")
                              .Field("Score", &ScoreManager::Score)
                              .Field("HighScore", &ScoreManager::HighScore)
                              .Field("HasNewHighScore", &ScoreManager::HasNewHighScore)
                              .Operation("AddScore", &ScoreManager::AddScore)
                              .Operation("UpdateHighScore", &ScoreManager::UpdateHighScore)
                              .Operation("Reset", &ScoreManager::Reset);
}  // namespace

}  // namespace _Vantor
