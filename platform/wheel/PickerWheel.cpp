/*
 * Runs a prize wheel whose result is settled before it turns. Spin() takes the forced landing or a
 * weighted draw, then schedules EndSpin() with that index. Until then FrameStep() merely animates
 * the angle, which has no influence on the winner. EndSpin() snaps the angle to the winning piece
 * and calls the end handler.
 */
#include "platform/wheel/PickerWheel.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"

namespace platform {

namespace {
constexpr float kTurnSpeed = 720.0f;  // degrees per second while turning
}

bool PickerWheel::LandNextOn(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= wheelPieces.size()) return false;
    m_forcedLanding = index;
    return true;
}

int PickerWheel::DrawWinner() const {
    double total = 0;
    for (const WheelPiece& piece : wheelPieces)
        total += std::max(0.0f, piece.Chance);
    engine::Random& random = engine::Random::Global();
    if (total <= 0) return random.Range(0, static_cast<int>(wheelPieces.size()));
    // Walks the weights until the point falls inside one. With chances 50, 30 and 20 and a random
    // 0.6, the point is 60: 10 after the first piece, -20 after the second, so index 1 wins. The
    // strict comparison below keeps a piece of chance 0 from winning here.
    double point = random.NextDouble() * total;
    for (std::size_t i = 0; i < wheelPieces.size(); ++i) {
        point -= std::max(0.0f, wheelPieces[i].Chance);
        if (point < 0) return static_cast<int>(i);
    }
    // Rounding left the point on the far edge: the last piece with a chance owns it.
    for (std::size_t i = wheelPieces.size(); i-- > 0;)
        if (wheelPieces[i].Chance > 0) return static_cast<int>(i);
    return 0;
}

void PickerWheel::Spin() {
    if (m_spinning) return;
    if (wheelPieces.empty()) {
        engine::log::Error("[WHEEL] The wheel '{}' has no pieces to spin", sceneObject().path());
        return;
    }
    for (std::size_t i = 0; i < wheelPieces.size(); ++i)
        wheelPieces[i].Index = static_cast<std::int32_t>(i);
    // DrawWinner() runs even when a landing is forced, because value_or evaluates its argument; a
    // forced turn therefore uses up random numbers like a drawn one.
    const int winner = m_forcedLanding.value_or(DrawWinner());
    m_forcedLanding.reset();
    m_spinning = true;
    CallLater("EndSpin", std::max(0.0f, spinDuration), [this, winner] { EndSpin(winner); });
}

void PickerWheel::FrameStep() {
    if (!m_spinning) return;
    m_angle += kTurnSpeed * engine::Engine::Current().time().deltaTime();
    // One subtraction is enough for frames of up to half a second, which add at most 360 degrees.
    if (m_angle >= 360.0f) m_angle -= 360.0f;
}

void PickerWheel::EndSpin(int winner) {
    // Cleared before the handler runs, so the handler may start another turn.
    m_spinning = false;
    const float pieceAngle = 360.0f / static_cast<float>(wheelPieces.size());
    // With 8 pieces and winner 3, the wheel stops at 45 * 3 = 135 degrees.
    m_angle = pieceAngle * static_cast<float>(winner);
    if (m_onEnd) m_onEnd(wheelPieces[static_cast<std::size_t>(winner)]);
}

namespace {
const auto piece = engine::reflect::Register<WheelPiece>("platform::WheelPiece")
                       .Field("Icon", &WheelPiece::Icon)
                       .Field("Label", &WheelPiece::Label)
                       .Field("Amount", &WheelPiece::Amount)
                       .Field("Chance", &WheelPiece::Chance)
                       .Field("Index", &WheelPiece::Index);
}  // namespace

const engine::reflect::Register<PickerWheel> PickerWheel::s_registration =
    engine::reflect::Register<PickerWheel>("platform::PickerWheel")
        .Field("wheelPieces", &PickerWheel::wheelPieces)
        .Field("spinDuration", &PickerWheel::spinDuration)
        .Operation("Spin", &PickerWheel::Spin);

}  // namespace platform
