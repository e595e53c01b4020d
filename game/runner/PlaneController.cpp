/*
 * Fills a road piece with a coin or an obstacle copied from a template. StockPiece is the entry
 * point: it finds the plane on the piece's first child and calls one of the two create methods.
 * Both place the copy at the plane's z and make it a child of the plane, where the recycling code
 * looks for the item to remove. A missing template or plane is logged and leaves the piece without
 * a new item.
 */
#include "game/runner/PlaneController.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TemplateCopy.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/RoadManager.h"

namespace _Vantor {

namespace {

constexpr glm::quat kUnrotated{1, 0, 0, 0};
constexpr float kObstacleWallGap = 0.5f;

// Read from the road manager on each call, with 4 by 4 as the fallback.
glm::vec2 TunnelSize() {
    const RoadManager* road = RoadManager::Instance();
    return road ? glm::vec2(road->tunnelWidth, road->tunnelHeight) : glm::vec2(4.0f);
}

}  // namespace

void PlaneController::CreateItem() {
    const engine::SceneObject* original = coin.get();
    if (!original) {
        engine::log::Error("PlaneController {}: coin is not set", name());
        return;
    }
    engine::Random& random = engine::Random::Global();
    // Coins use a fixed area around the centre and ignore the tunnel size, unlike obstacles.
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-0.2f, 0.5f);
    engine::SceneObject& copy =
        engine::CopyFromTemplate(*original, {x, y, transform().position().z}, kUnrotated, &sceneObject());
    copy.SetName(copy.name() + "object");
}

void PlaneController::CreateEnemy() {
    if (listEnemys.empty()) {
        engine::log::Error("PlaneController {}: listEnemys is empty", name());
        return;
    }
    engine::Random& random = engine::Random::Global();
    const int k = random.Range(0, static_cast<int>(listEnemys.size()));
    // The gap comes off each half: a 4 by 4 tunnel gives 2 - 0.5 = 1.5, so x and y fall in [-1.5,
    // 1.5]. Both sides must exceed 1 for the range to keep its order.
    const glm::vec2 half = TunnelSize() * 0.5f - kObstacleWallGap;
    const float x = random.Range(-half.x, half.x);
    const float y = random.Range(-half.y, half.y);
    const engine::SceneObject* original = listEnemys[static_cast<std::size_t>(k)].get();
    // A single unset slot fails only when it is drawn, so the index is logged to find it.
    if (!original) {
        engine::log::Error("PlaneController {}: listEnemys[{}] is not set", name(), k);
        return;
    }
    engine::SceneObject& copy =
        engine::CopyFromTemplate(*original, {x, y, transform().position().z}, kUnrotated, &sceneObject());
    copy.SetName("Enemy_" + std::to_string(k));
}

void StockPiece(engine::SceneObject& piece, bool withCoin) {
    // Only the first child is checked, so the order of a piece's children matters.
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
