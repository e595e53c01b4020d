#include "frontend/program/StateTour.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"

namespace frontend {

void StateTour::FirstActivation() {
    engine::Component::FirstActivation();
    StartSequence(Round());
}

engine::Sequence StateTour::Round() {
    co_await engine::WaitSeconds(startAfter);
    if (auto* manager = _Vantor::GameManager::Instance()) manager->StartGame();
    co_await engine::WaitSeconds(playFor);
    if (auto* manager = _Vantor::GameManager::Instance()) manager->GameOver();
    co_await engine::WaitSeconds(restartAfter);
    if (auto* manager = _Vantor::GameManager::Instance()) manager->RestartGame(restartDelay);
}

namespace {
const auto registration = engine::reflect::Register<StateTour>("StateTour")
                              .Field("startAfter", &StateTour::startAfter)
                              .Field("playFor", &StateTour::playFor)
                              .Field("restartAfter", &StateTour::restartAfter)
                              .Field("restartDelay", &StateTour::restartDelay);
}  // namespace

}  // namespace frontend
