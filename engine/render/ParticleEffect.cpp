/*
 * Keeps playback as flags and a counter; a Play during playback still raises the count, which
 * marks the restart.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void ParticleEffect::Play() {
    m_playing = true;
    m_liveParticles = true;
    ++m_playCount;
}

void ParticleEffect::Stop() {
    // Leaves m_liveParticles set, so hasParticles() stays true until Clear, and leaves m_emitting
    // alone, so the emission setting carries over to the next Play.
    m_playing = false;
}

void ParticleEffect::FirstActivation() {
    if (playOnCreation) Play();
}

namespace {
const auto registration = reflect::Register<ParticleEffect>("ParticleEffect")
                              .Field("playOnCreation", &ParticleEffect::playOnCreation)
                              .Field("startColor", &ParticleEffect::startColor)
                              .Operation("Play", &ParticleEffect::Play)
                              .Operation("Stop", &ParticleEffect::Stop)
                              .Operation("Clear", &ParticleEffect::Clear)
                              .Operation("SetEmission", &ParticleEffect::SetEmission);
}  // namespace

}  // namespace engine
