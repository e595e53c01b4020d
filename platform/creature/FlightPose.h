#pragma once
// Poses the dragon's model after its flight: the wings beat (`flyClip`) while it flies and fold away
// (`restClip`) on the ground, and the body banks into turns, further the faster it turns. Put it beside the
// DragonController, an AnimationPlayer and the MeshRenderer that shows the dragon.
#include <string>

#include "engine/object/Component.h"

namespace platform {

class FlightPose : public engine::Component {
public:
    std::string flyClip = "Flap";
    std::string restClip = "Fold";
    // Degrees of bank for each degree a second of turning, and the most it banks. [Limit: >= 0]
    float bankPerTurn = 0.4f;
    float maxBank = 35.0f;
    // How fast the bank follows the turn, per second. [Limit: > 0]
    float bankResponse = 6.0f;

    float bank() const { return m_bank; }

protected:
    void FirstActivation() override;
    void FrameStep() override;

private:
    float Yaw() const;

    float m_lastYaw = 0.0f;
    float m_bank = 0.0f;
};

}  // namespace platform
