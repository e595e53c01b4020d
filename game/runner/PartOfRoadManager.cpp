/*
 * Lays out a road piece's walls and reuses the piece once the craft has left it behind. Every
 * physics step during play compares the craft's z with the piece's; a piece left far enough behind
 * jumps to the road manager's posBegin and is restocked. All pieces share posBegin, and each one
 * moves it on after using it, so recycled pieces line up one after another.
 */
#include "game/runner/PartOfRoadManager.h"

#include "engine/base/Random.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/PlaneController.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerPlay.h"

namespace _Vantor {

void PartOfRoadManager::FirstActivation() {
    engine::Component::FirstActivation();
    const RoadManager* road = RoadManager::Instance();
    const float halfWidth = (road ? road->tunnelWidth : 4.0f) / 2;
    // Without a road manager the tunnel is taken as 4 by 4, which puts the walls 2 from the
    // centre.
    const float halfHeight = (road ? road->tunnelHeight : 4.0f) / 2;
    const auto place = [](const engine::Ref<engine::SceneObject>& wall, const glm::vec3& at) {
        if (engine::SceneObject* object = wall.get()) object->transform().SetLocalPosition(at);
    };
    place(left, {-halfWidth, 0, 0});
    place(right, {halfWidth, 0, 0});
    place(top, {0, halfHeight, 0});
    place(bot, {0, -halfHeight, 0});
}

void PartOfRoadManager::PhysicsStep() {
    if (!RunnerPlaying()) return;
    if (const engine::SceneObject* craft = CurrentCraft()) RecycleBehind(craft->transform().position().z);
}

void PartOfRoadManager::RecycleBehind(float craftZ) {
    RoadManager* road = RoadManager::Instance();
    glm::vec3 position = transform().position();
    // The test is strict: with the craft at z 50 a piece at 30 stays, and one at 29 moves.
    if (!road || craftZ - position.z <= kRecycleDistance) return;
    position.z = road->posBegin.z;
    // Must come before the restocking, which reads the plane's z to place the new item.
    transform().SetPosition(position);
    if (!sceneObject().children().empty()) {
        engine::SceneObject& plane = *sceneObject().children().front();
        // The old item goes at once, so it is no longer the plane's first child when the new one
        // is added.
        if (!plane.children().empty()) engine::DestroyNow(*plane.children().front());
    }
    const GameManager* manager = GameManager::Instance();
    const float coinFrequency = manager ? manager->coinFrequency : 0.0f;
    // Draws reach at most 0.99, so a coinFrequency of 1 always gives a coin.
    StockPiece(sceneObject(), engine::Random::Global().Range(0.0f, 0.99f) <= coinFrequency);
    road->posBegin.z += RoadManager::kRecycledPieceGap;
}

namespace {
const auto registration = engine::reflect::Register<PartOfRoadManager>("_Vantor::PartOfRoadManager")
                              .Field("left", &PartOfRoadManager::left)
                              .Field("right", &PartOfRoadManager::right)
                              .Field("top", &PartOfRoadManager::top)
                              .Field("bot", &PartOfRoadManager::bot);
}  // namespace

}  // namespace _Vantor
