#pragma once
// One road piece: places its four walls around the tunnel, and once the craft is more than 20 units past
// it moves to the front of the tunnel with a fresh coin or obstacle.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace _Vantor {

class PartOfRoadManager : public engine::Component {
public:
    static constexpr float kRecycleDistance = 20.0f;

    engine::Ref<engine::SceneObject> left;
    engine::Ref<engine::SceneObject> right;
    engine::Ref<engine::SceneObject> top;
    engine::Ref<engine::SceneObject> bot;

    // Moves the piece to the front when the craft at `craftZ` has passed it by more than 20 units.
    void RecycleBehind(float craftZ);

protected:
    void FirstActivation() override;
    void PhysicsStep() override;
};

}  // namespace _Vantor
