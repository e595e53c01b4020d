#pragma once
// Level design: deactivates its object when a collider of an object with the given tag enters the
// object's trigger (how the dragon takes a checkpoint or a star). The tag may sit on the collider's own
// object or on the object of the body that moves it. Needs a trigger collider on the same object.
// `onTaken` runs just before the object goes inactive (what a coin pays, for instance).
#include <string>

#include "engine/object/Component.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class DeactivateOnTag : public Component {
public:
    std::string tag = "Player";  // [opt: "Player"]
    EventList<> onTaken;

protected:
    void TriggerEnterStep(Collider& other) override;

private:
    static const reflect::Register<DeactivateOnTag> s_registration;
};

}  // namespace engine
