/*
 * Switches the listed layer pairs off in the current physics world when enabled and back on when
 * disabled. Both directions run through Apply, which reads the list as it stands at that moment,
 * so a pair taken out of the list while enabled is not switched back on by disabling.
 */
#include "engine/physics/PhysicsLayerSettings.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const auto pairRegistration =
    reflect::Register<LayerPair>("engine::LayerPair").Field("a", &LayerPair::a).Field("b", &LayerPair::b);

bool IsLayer(int layer) {
    return layer >= 0 && layer <= 31;
}
}  // namespace

const reflect::Register<PhysicsLayerSettings> PhysicsLayerSettings::s_registration =
    reflect::Register<PhysicsLayerSettings>("engine::PhysicsLayerSettings")
        .Field("ignoredLayerPairs", &PhysicsLayerSettings::ignoredLayerPairs);

void PhysicsLayerSettings::EnableStep() {
    Apply(true);
}

void PhysicsLayerSettings::DisableStep() {
    Apply(false);
}

void PhysicsLayerSettings::Apply(bool ignore) {
    PhysicsWorld& world = PhysicsWorld::Current();
    for (const LayerPair& pair : ignoredLayerPairs) {
        if (!IsLayer(pair.a) || !IsLayer(pair.b)) {
            // Bad pairs are skipped both ways but reported only on enabling, so each enable and
            // disable cycle logs them once.
            if (ignore)
                log::Error("{}: ignoredLayerPairs names layers {} and {}; layers go from 0 to 31",
                           sceneObject().name(), pair.a, pair.b);
            continue;
        }
        world.IgnoreLayerCollision(pair.a, pair.b, ignore);
    }
}

}  // namespace engine
