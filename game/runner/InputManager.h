#pragma once
// The runner's steering: turns the drag of each frame into two values in [-1, 1] that the craft reads.
// A drag of `sensitivityX` pixels in one frame steers fully sideways; holding still steers nothing. On a
// keyboard the arrow keys and A/D steer fully sideways while held and no drag is under way.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/Direction.h"
#include "game/runner/FirstInstance.h"

namespace _Vantor {

class InputManager : public engine::Component {
public:
    static InputManager* Instance() { return s_Instance.get(); }

    glm::vec2 startPos{0.0f};
    glm::vec2 directionVec{0.0f};
    Direction direction = Direction::None;
    float touchX = 0;
    float touchY = 0;
    // [Limit: != 0] pixels of one frame's drag for full steering
    float sensitivityX = 20;
    float sensitivityY = 20;

protected:
    void CreationStep() override;
    void FrameStep() override;

private:
    friend class RunnerClassState;
    void SteerByDrag();
    void SteerByKeys();

    static inline FirstInstance<InputManager> s_Instance;
    static const engine::reflect::Register<InputManager> s_registration;
    bool isPressed = false;
    bool steeredByKeys = false;
    glm::vec3 prePos{0.0f};
};

}  // namespace _Vantor
