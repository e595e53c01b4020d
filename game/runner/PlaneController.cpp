#include "game/runner/PlaneController.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Poolable.h"
#include "game/runner/RoadManager.h"

namespace _Vantor {

namespace {

constexpr float kObstacleWallGap = 0.5f;

// A copy of `original` (from its pool when the scene pools it) placed at `at` on `plane`. It keeps the turn
// it came with: the template's, or the one an obstacle gave itself on appearing.
engine::SceneObject& PlaceCopy(engine::SceneObject& original, engine::SceneObject& plane,
                               const glm::vec3& at) {
    engine::SceneObject& copy = Core::Utilities::Poolable::TryGetPoolable(original);
    copy.SetParent(&plane, false);
    copy.transform().SetPosition(at);
    return copy;
}

glm::vec2 TunnelSize() {
    const RoadManager* road = RoadManager::Instance();
    return road ? glm::vec2(road->tunnelWidth, road->tunnelHeight) : glm::vec2(4.0f);
}

}  // namespace

void PlaneController::CreateItem() {
    engine::SceneObject* original = coin.get();
    if (!original) {
        engine::log::Error("PlaneController {}: coin is not set", name());
        return;
    }
    engine::Random& random = engine::Random::Global();
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-0.2f, 0.5f);
    engine::SceneObject& copy = PlaceCopy(*original, sceneObject(), {x, y, transform().position().z});
    copy.SetName(original->name() + "object");
}

void PlaneController::CreateEnemy() {
    if (listEnemys.empty()) {
        engine::log::Error("PlaneController {}: listEnemys is empty", name());
        return;
    }
    engine::Random& random = engine::Random::Global();
    const int k = random.Range(0, static_cast<int>(listEnemys.size()));
    const glm::vec2 half = TunnelSize() * 0.5f - kObstacleWallGap;
    const float x = random.Range(-half.x, half.x);
    const float y = random.Range(-half.y, half.y);
    engine::SceneObject* original = listEnemys[static_cast<std::size_t>(k)].get();
    if (!original) {
        engine::log::Error("PlaneController {}: listEnemys[{}] is not set", name(), k);
        return;
    }
    engine::SceneObject& copy = PlaceCopy(*original, sceneObject(), {x, y, transform().position().z});
    copy.SetName("Enemy_" + std::to_string(k));
}

void StockPiece(engine::SceneObject& piece, bool withCoin) {
    PlaneController* plane =
        piece.children().empty() ? nullptr : piece.children().front()->GetComponent<PlaneController>();
    if (!plane) {
        engine::log::Error("Road piece {} has no plane as its first child", piece.name());
        return;
    }
    if (withCoin)
        plane->CreateItem();
    else
        plane->CreateEnemy();
}

namespace {
const auto registration = engine::reflect::Register<PlaneController>("_Vantor::PlaneController")
                              .Field("timeLast", &PlaneController::timeLast)
                              .Field("listEnemys", &PlaneController::listEnemys)
                              .Field("coin", &PlaneController::coin)
                              .Field("maxInstanceEnemys", &PlaneController::maxInstanceEnemys)
                              .Operation("CreateItem", &PlaneController::CreateItem)
                              .Operation("CreateEnemy", &PlaneController::CreateEnemy);
}  // namespace

}  // namespace _Vantor
