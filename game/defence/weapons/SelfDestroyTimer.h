#pragma once
// Puts its object back in its pool (or destroys an unpooled one) `time` seconds after each enabling,
// invoking `death` first. Effects use it to finish playing before they go.
#include <optional>

#include "engine/object/Component.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Timer.h"

namespace TowerDefense::Towers {

class SelfDestroyTimer : public engine::Component {
public:
    float time = 5;
    std::optional<Core::Utilities::Timer> timer;
    engine::EventList<> death;

protected:
    void EnableStep() override;
    void FrameStep() override;
    virtual void OnTimeEnd();

private:
    static const engine::reflect::Register<SelfDestroyTimer> s_registration;
};

}  // namespace TowerDefense::Towers
