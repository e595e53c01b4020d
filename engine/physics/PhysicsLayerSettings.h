#pragma once
// Layer pairs whose colliders never meet in this scene, set in the scene: while the component is enabled
// the physics world ignores them (no contacts, no trigger steps, not even a pair to test), and when it is
// disabled or its scene goes, the pairs meet again. Crowds of movers that need not touch each other (the
// enemies of a defence level) put themselves on a layer that ignores itself.
#include <vector>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

struct LayerPair {
    int a = 0;  // [Limit: 0..31]
    int b = 0;  // [Limit: 0..31]
};

class PhysicsLayerSettings : public Component {
public:
    std::vector<LayerPair> ignoredLayerPairs;

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    void Apply(bool ignore);
    static const reflect::Register<PhysicsLayerSettings> s_registration;
};

}  // namespace engine
