#pragma once
// A component that is a member of a runtime set while it is enabled on an active object: it joins the set
// in its enable step and leaves it in its disable step (which also runs before destruction).
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

template <typename Self, typename Set>
class RuntimeSetMember : public engine::Component {
public:
    // The set it joins; set in the scene.
    engine::Ref<Set> RuntimeSet;

protected:
    void EnableStep() override {
        engine::Component::EnableStep();
        if (RuntimeSet) RuntimeSet->Add(static_cast<Self*>(this));
    }
    void DisableStep() override {
        engine::Component::DisableStep();
        if (RuntimeSet) RuntimeSet->Remove(static_cast<Self*>(this));
    }
};
