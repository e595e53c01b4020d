// Average velocity of a set of components, read from their objects' rigid bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/VectorHelper.h"
#include "tests/support/EngineFixture.h"

namespace {

using Core::Utilities::VectorHelper;

class AverageVelocityTest : public testing_support::EngineTest {
protected:
    // Gives back the rigid body itself as a plain component. Gravity is off so that the velocity
    // set here is still the same after several frames.
    engine::Component& Moving(const glm::vec3& velocity, float z) {
        engine::SceneObject& o = scene().CreateObject("Moving");
        o.transform().SetPosition({0, 0, z});  // apart, so that they never touch
        o.AddComponent<engine::SphereCollider>();
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        return body;
    }
};

TEST_F(AverageVelocityTest, EntriesWithoutBodiesAndNullEntriesCountInTheDivisor) {
    engine::Component& a = Moving({2, 0, 0}, 0);
    engine::Component& b = Moving({4, 2, 0}, 10);
    // This object has a collider but no body, so it adds nothing to the sum and still counts as an
    // entry.
    engine::SceneObject& stillObject = scene().CreateObject("Still");
    stillObject.transform().SetPosition({0, 0, -10});
    engine::Component& still = stillObject.AddComponent<engine::SphereCollider>();
    RunFrames(3);
    // The velocities add up to (6, 2, 0) and are divided by all four entries, not by the two with
    // bodies: 1.5 and 0.5.
    const std::vector<engine::Component*> set{&a, &b, &still, nullptr};
    const glm::vec3 average = VectorHelper::FindAverageVelocity(set);
    EXPECT_NEAR(average.x, 6.0f / 4, 1e-4f);
    EXPECT_NEAR(average.y, 2.0f / 4, 1e-4f);
    // A plain array is accepted as well as a vector; with one entry the average is that body's own
    // velocity.
    engine::Component* array[] = {&a};
    EXPECT_NEAR(VectorHelper::FindAverageVelocity(array).x, 2, 1e-4f);
    // An empty set divides zero by zero and gives NaN instead of a zero vector, so a caller that
    // may pass no entries has to check first.
    EXPECT_TRUE(std::isnan(VectorHelper::FindAverageVelocity(std::vector<engine::Component*>{}).x));
}

}  // namespace
