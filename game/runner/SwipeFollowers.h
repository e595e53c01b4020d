#pragma once
// The two followers of the swipe-direction manager: one moves its object forward at the craft's speed and
// shifts it by the current direction, the other tilts its object towards the direction's vector.
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/Direction.h"
#include "game/runner/FirstInstance.h"

namespace _Vantor {

class MoveBySwipeDirManager : public engine::Component {
public:
    static MoveBySwipeDirManager* Instance() { return s_Instance.get(); }

    // One step at `speed` world units per second.
    void Move(float speed);

protected:
    void CreationStep() override;
    void FrameStep() override;

private:
    friend class RunnerClassState;
    static inline FirstInstance<MoveBySwipeDirManager> s_Instance;
    static const engine::reflect::Register<MoveBySwipeDirManager> s_registration;
    Direction direction = Direction::Left;
};

class RotateBySwipeDirManager : public engine::Component {
public:
    static RotateBySwipeDirManager* Instance() { return s_Instance.get(); }

    // One tilting step; nothing calls it every frame.
    void Rotate();

protected:
    void CreationStep() override;

private:
    friend class RunnerClassState;
    static inline FirstInstance<RotateBySwipeDirManager> s_Instance;
};

}  // namespace _Vantor
