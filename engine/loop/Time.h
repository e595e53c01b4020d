#pragma once
// Frame time: scaled and unscaled delta and elapsed time, the time scale, the fixed physics step and the
// frame count. Read it through Time::Now() from anywhere in the game.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;

    // The running engine's time.
    static Time& Now();

    // Scaled seconds of this frame (the fixed step inside a physics step; 0 while the time scale is 0).
    float deltaTime() const { return m_inFixedStep ? m_fixedDelta : m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDelta; }
    // Scaled seconds since the engine started (fixed time inside a physics step).
    double time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    float fixedDeltaTime() const { return m_fixedDelta; }
    float timeScale() const { return m_timeScale; }
    // [Limit: >= 0] negative values are stored as 0
    void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    std::uint64_t frameCount() const { return m_frameCount; }
    bool inFixedStep() const { return m_inFixedStep; }

private:
    friend class Engine;
    void BeginFrame(float unscaledDelta);
    // Enters the next fixed step due in this frame; false when none is (the time scale is 0, the
    // accumulated time is spent, or the frame already ran its most).
    bool BeginFixedStep();
    void EndFixedStep() { m_inFixedStep = false; }

    // More fixed steps than this in one frame are dropped rather than run late (a long frame must not
    // make the next one longer still).
    static constexpr int kMaxFixedStepsPerFrame = 8;

    float m_deltaTime = 0;
    float m_unscaledDelta = 0;
    double m_time = 0;
    double m_unscaledTime = 0;
    double m_fixedTime = 0;
    double m_fixedAccumulator = 0;
    float m_fixedDelta = kFixedStep;
    float m_timeScale = 1;
    std::uint64_t m_frameCount = 0;
    bool m_inFixedStep = false;
    int m_fixedStepsThisFrame = 0;
};

}  // namespace engine
