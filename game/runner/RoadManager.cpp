/*
 * Lays a row of copied road pieces once, on first activation, and from then on swings one sideways
 * value to and fro while a run is played. The cursor posBegin links the pieces: each copy is
 * placed at it and then pushes it forward, so after laying it stands one piece length past the
 * last copy. The swing changes only posX; nothing here moves a piece by it, and
 * SetShaderForPartRoad reads it together with posY through Instance().
 */
#include "game/runner/RoadManager.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/reflect/TemplateCopy.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/PlaneController.h"
#include "game/runner/RunnerPlay.h"

namespace _Vantor {

namespace {
constexpr float kSwayStepInterval = 0.03f;
constexpr float kRoadHeight = 5.0f;
}  // namespace

// The older manager's whole scene object is destroyed before the slot is overwritten, because
// afterwards nothing here could reach it.
void RoadManager::CreationStep() {
    engine::Component::CreationStep();
    if (RoadManager* older = s_Instance.get(); older && older != this)
        engine::DestroyNow(older->sceneObject());
    s_Instance = this;
}

void RoadManager::FirstActivation() {
    engine::Component::FirstActivation();
    posBegin.z = -5;
    CreateRoad();
}

// The sway values are set before the template check, so they are valid even when no piece can be
// laid. The cursor is not rewound here, so a second call continues behind the pieces already laid.
void RoadManager::CreateRoad() {
    engine::Random& random = engine::Random::Global();
    posX = static_cast<float>(random.Range(-static_cast<int>(kSwayLimit), static_cast<int>(kSwayLimit)));
    posY = kRoadHeight;
    const engine::SceneObject* piece = partOfRoad.get();
    if (!piece) {
        if (lenghtRoad > 0) engine::log::Error("RoadManager {}: partOfRoad is not set", name());
        return;
    }
    const GameManager* manager = GameManager::Instance();
    const float coinFrequency = manager ? manager->coinFrequency : 0.0f;
    for (std::int32_t i = 0; i < lenghtRoad; ++i) {
        engine::SceneObject& copy =
            engine::CopyFromTemplate(*piece, posBegin, glm::quat(1, 0, 0, 0), &sceneObject());
        copy.SetName("partOfRoad_" + std::to_string(i));
        // With the cursor starting at -5, piece 0 lies at z = -5 and piece 6, the first one
        // stocked, at 55. Draws reach slightly past 1, so a coinFrequency of 1 can still yield
        // false now and then.
        if (i >= kEmptyPiecesAtStart) StockPiece(copy, random.Range(0.0f, 1.01f) <= coinFrequency);
        posBegin.z += kPieceLength;
    }
}

void RoadManager::FrameStep() {
    if (!RunnerPlaying()) return;
    const engine::Time& time = engine::Time::Now();
    if (time.time() - timeLast <= kSwayStepInterval) return;
    timeLast = static_cast<float>(time.time());
    Sway(time.deltaTime());
}

// The second test is deliberately not an else: the step that passes the lower limit turns round at
// once. From -19.99 with a delta of 0.02, posX drops to -20.01, flagX turns true and the same call
// brings it back to -19.99.
void RoadManager::Sway(float delta) {
    if (!flagX) {
        posX -= delta;
        if (posX < -kSwayLimit) flagX = true;
    }
    if (flagX) {
        posX += delta;
        if (posX > kSwayLimit) flagX = false;
    }
}

namespace {
const auto registration = engine::reflect::Register<RoadManager>("_Vantor::RoadManager")
                              .Field("partOfRoad", &RoadManager::partOfRoad)
                              .Field("lenghtRoad", &RoadManager::lenghtRoad)
                              .Field("tunnelWidth", &RoadManager::tunnelWidth)
                              .Field("tunnelHeight", &RoadManager::tunnelHeight)
                              .Field("posX", &RoadManager::posX)
                              .Field("posY", &RoadManager::posY)
                              .Field("posBegin", &RoadManager::posBegin)
                              .Field("flagX", &RoadManager::flagX)
                              .Field("flagY", &RoadManager::flagY)
                              .Field("timeLast", &RoadManager::timeLast)
                              .Operation("CreateRoad", &RoadManager::CreateRoad);
}  // namespace

}  // namespace _Vantor
