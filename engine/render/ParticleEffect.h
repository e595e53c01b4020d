#pragma once
// A particle effect as state the front-end draws: whether it plays, whether it emits new particles, and how
// many times it was started (so that replays can be seen). Stopping ends emission; clearing removes the
// particles already out.
#include "engine/base/Color.h"
#include "engine/object/Component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    bool playOnCreation = false;
    // Colour of a new spark; sparks lose some green as they rise.
    Color startColor{1.0f, 0.85f, 0.25f, 1.0f};

    void Play();
    void Stop();
    void Clear() { m_liveParticles = false; }
    void SetEmission(bool on) { m_emitting = on; }

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && m_emitting; }
    // Whether it emits once playing.
    bool emissionEnabled() const { return m_emitting; }
    // Particles still on screen: from the last Play until Clear.
    bool hasParticles() const { return m_liveParticles; }
    int playCount() const { return m_playCount; }

protected:
    void FirstActivation() override;

private:
    bool m_playing = false;
    bool m_emitting = true;
    bool m_liveParticles = false;
    int m_playCount = 0;
};

}  // namespace engine
