#pragma once
// A water volume's splash: when another collider enters this object's trigger volume, the splash effect is
// shown, moved to where the object entered if it is on the layer of the things that splash (20). The
// effect ends itself; this component never hides it.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
}

class WaterSplash : public engine::Component {
public:
    static constexpr int kSplashingLayer = 20;

    engine::Ref<engine::SceneObject> SplashPar;

protected:
    void TriggerEnterStep(engine::Collider& other) override;
};
