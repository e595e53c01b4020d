#pragma once
// Four-way direction of the first touch's drag, in viewport units of the main camera, for the followers
// that move or tilt an object by it. Its classification step is not run by the frame: until something
// drives it the direction stays Left and the vector zero, so the followers only move their objects forward.
#include <glm/vec2.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/Direction.h"
#include "game/runner/FirstInstance.h"

namespace _Vantor {

class SwipeDirManager : public engine::Component {
public:
    static SwipeDirManager* Instance() { return s_Instance.get(); }

    glm::vec2 directionVec{0.0f};
    Direction direction = Direction::Left;

protected:
    void CreationStep() override;

private:
    friend class RunnerClassState;
    // One classification of the first touch.
    void Dir();

    static inline FirstInstance<SwipeDirManager> s_Instance;
    static const engine::reflect::Register<SwipeDirManager> s_registration;
    glm::vec2 startPos{0.0f};
};

}  // namespace _Vantor
