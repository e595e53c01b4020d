#pragma once
// The picker wheel: pieces with an icon, a label, an amount and a chance. A spin turns the wheel for
// `spinDuration` seconds of game time and then hands the winning piece to the end handler; the winner is
// drawn from the engine's random source with probability proportional to its chance (all pieces alike when
// every chance is 0). Scripts and tests can fix where the next spin lands.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace platform {

struct WheelPiece {
    // Picture name.
    std::string Icon;
    std::string Label;
    std::int32_t Amount = 0;
    // Weight in percent. [Limit: >= 0]
    float Chance = 0;
    // Position on the wheel, set by the wheel from the piece's place in the list when it turns.
    std::int32_t Index = 0;
};

class PickerWheel : public engine::Component {
public:
    using EndHandler = std::function<void(const WheelPiece&)>;

    std::vector<WheelPiece> wheelPieces;
    // Seconds of game time a turn lasts. [Limit: >= 0]
    float spinDuration = 4.0f;

    // Replaces the handler that receives the winner when a turn ends.
    void AddSpinEndListener(EndHandler handler) { m_onEnd = std::move(handler); }
    // Starts one turn; ignored while turning or without pieces (logged).
    void Spin();
    bool isSpinning() const { return m_spinning; }
    // The wheel angle in degrees, for drawing.
    float angle() const { return m_angle; }
    // The next turn lands on the piece at `index` instead of a drawn one. False for an index off the wheel.
    bool LandNextOn(int index);

protected:
    void FrameStep() override;

private:
    int DrawWinner() const;
    void EndSpin(int winner);

    EndHandler m_onEnd;
    bool m_spinning = false;
    float m_angle = 0;
    std::optional<int> m_forcedLanding;
    static const engine::reflect::Register<PickerWheel> s_registration;
};

}  // namespace platform
