#pragma once
// Switches an object (a gate with a navigation obstacle) on and off every `interval` seconds of game time,
// so that the agents behind it plan around it and through it in turn.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class ObstacleSwitch : public Component {
public:
    Ref<SceneObject> target;
    float interval = 4.0f;  // [Limit: > 0]

    void Toggle();

protected:
    void FrameStep() override;

private:
    static const reflect::Register<ObstacleSwitch> s_registration;
    float m_elapsed = 0;
};

}  // namespace engine
