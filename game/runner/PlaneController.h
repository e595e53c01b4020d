#pragma once
// The plane of a road piece: holds the piece's one coin or obstacle, placed at random across the tunnel.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace _Vantor {

class PlaneController : public engine::Component {
public:
    float timeLast = 0;
    // Obstacle templates, one drawn at random per obstacle.
    std::vector<engine::Ref<engine::SceneObject>> listEnemys;
    engine::Ref<engine::SceneObject> coin;
    int maxInstanceEnemys = 0;

    // A coin within x in [-1, 1], y in [-0.2, 0.5] at the plane's z, named after its template + "object".
    void CreateItem();
    // An obstacle 0.5 inside the tunnel's walls at the plane's z, named "Enemy_" + its template's number.
    void CreateEnemy();
};

// Stocks `piece` (whose first child is the plane) with a coin when `withCoin`, else an obstacle.
void StockPiece(engine::SceneObject& piece, bool withCoin);

}  // namespace _Vantor
