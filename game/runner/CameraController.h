#pragma once
// The runner's camera: follows the craft at the offset it had when the craft appeared, smoothly, keeping
// inside the tunnel, and shakes when the craft dies. It waits for a craft at the start and after every
// change of character.
#include <glm/vec3.hpp>

#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/runner/FirstInstance.h"

namespace _Vantor {

class CameraController : public engine::Component {
public:
    static CameraController* Instance() { return s_Instance.get(); }

    engine::Ref<engine::SceneObject> playerTransform;
    glm::vec3 velocity{0.0f};
    glm::vec3 originalDistance{0.0f};
    float timeLast = 0;
    float smoothTime = 0.1f;
    float shakeDuration = 0.5f;
    float shakeAmount = 0.3f;
    float decreaseFactor = 1.0f;
    glm::vec3 originalPos{0.0f};
    float currentShakeDuration = 0;
    float currentDistance = 0;

    void ShakeCamera();
    void FixPosition();
    // Where the camera heads for with the craft at `craft`: the follow offset, kept inside the tunnel.
    static glm::vec3 ClampedTarget(const glm::vec3& craft, const glm::vec3& offset, float tunnelWidth,
                                   float tunnelHeight);

protected:
    void CreationStep() override;
    void EnableStep() override;
    void DisableStep() override;
    void FirstActivation() override;
    void LateFrameStep() override;

private:
    friend class RunnerClassState;
    void RestartFollowing();
    engine::Sequence WaitForCraft();
    engine::Sequence Shake();
    void Follow();

    static inline FirstInstance<CameraController> s_Instance;
    engine::SequenceHandle m_waiting;
};

}  // namespace _Vantor
