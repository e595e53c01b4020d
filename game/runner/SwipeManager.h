#pragma once
// Eight-way swipe detection: the whole drag since the pointer went down, once it is at least
// `minSwipeLength` pixels long, classified by its angle. Nothing drives it every frame; whoever wants
// swipes calls SwipeDetection() once per frame.
#include <glm/vec2.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/Direction.h"
#include "game/runner/FirstInstance.h"

namespace _Vantor {

struct SwipeReading {
    Swipes direction = Swipes::None;
    const char* line = nullptr;  // the debug line of a classified swipe, nullptr when none is written
};

// The direction of a drag `swipe` (pixels) at least `minLength` long; shorter drags read None. An angle
// exactly on a boundary between two directions keeps `current`.
SwipeReading ClassifySwipe(glm::vec2 swipe, float minLength, Swipes current);

class SwipeManager : public engine::Component {
public:
    static SwipeManager* Instance() { return s_Instance.get(); }

    float minSwipeLength = 200;
    glm::vec2 currentSwipe{0.0f};
    Swipes direction = Swipes::None;

    void SwipeDetection();

protected:
    void CreationStep() override;

private:
    friend class RunnerClassState;
    static inline FirstInstance<SwipeManager> s_Instance;
    static const engine::reflect::Register<SwipeManager> s_registration;
    glm::vec2 fingerStart{0.0f};
    glm::vec2 fingerEnd{0.0f};
};

}  // namespace _Vantor
