/*
 * Keeps a clock for one named clip at a time; it moves no object itself. Play and
 * SetNormalizedTime choose the clip and its time, FrameStep advances it while playing, and
 * NormalizedTime reads it back as a fraction. The clip is remembered by name and looked up at each
 * use, so edits to `clips` take effect at once.
 */
#include "engine/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
const auto clipType = reflect::Register<AnimationClip>("AnimationClip")
                          .Field("name", &AnimationClip::name)
                          .Field("length", &AnimationClip::length)
                          .Field("loop", &AnimationClip::loop);
const auto player = reflect::Register<AnimationPlayer>("AnimationPlayer")
                        .Field("clips", &AnimationPlayer::clips)
                        .Field("clip", &AnimationPlayer::clip)
                        .Field("playAutomatically", &AnimationPlayer::playAutomatically)
                        .Field("unscaledTime", &AnimationPlayer::unscaledTime)
                        .Operation("Play", &AnimationPlayer::Play)
                        .Operation("PlayDefault", &AnimationPlayer::PlayDefault)
                        .Operation("Stop", &AnimationPlayer::Stop);
}  // namespace

// The first of several clips with the same name wins. The pointer goes into `clips` and lasts only
// until that vector changes.
const AnimationClip* AnimationPlayer::Find(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void AnimationPlayer::Play(const std::string& name) {
    const AnimationClip* c = Find(name);
    if (!c) {
        log::Error("AnimationPlayer on '{}': no clip '{}'", sceneObject().name(), name);
        return;
    }
    m_current = name;
    m_time = 0;
    // A clip of no length has ended as soon as it starts.
    m_playing = c->length > 0;
}

void AnimationPlayer::Stop() {
    m_playing = false;
}

float AnimationPlayer::NormalizedTime(const std::string& name) const {
    const AnimationClip* c = name == m_current ? Find(name) : nullptr;
    if (!c) return 0.0f;
    // Avoids dividing by zero and matches Play, where such a clip has already ended.
    if (c->length <= 0) return 1.0f;
    return std::clamp(m_time / c->length, 0.0f, 1.0f);
}

void AnimationPlayer::SetNormalizedTime(const std::string& name, float normalizedTime) {
    const AnimationClip* c = Find(name);
    if (!c) {
        log::Error("AnimationPlayer on '{}': no clip '{}'", sceneObject().name(), name);
        return;
    }
    // Switching clips pauses, while moving within the current clip leaves it playing or stopped as
    // it was.
    if (m_current != name) m_playing = false;
    m_current = name;
    // NaN would pass through clamp unchanged and stay in the clock, so any value that isn't finite
    // counts as 0.
    const float t = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    m_time = t * std::max(c->length, 0.0f);
    if ((t >= 1.0f || c->length <= 0) && !c->loop) m_playing = false;
}

void AnimationPlayer::FirstActivation() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void AnimationPlayer::FrameStep() {
    if (!m_playing) return;
    const AnimationClip* c = Find(m_current);
    // The clip may have been removed or shortened to nothing since it started.
    if (!c || c->length <= 0) {
        m_playing = false;
        return;
    }
    const Time& time = Time::Now();
    m_time += unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    if (m_time < c->length) return;
    if (c->loop) {
        // Keeps the overshoot, even over several rounds: 5 seconds into a clip of 2 becomes 1.
        m_time = std::fmod(m_time, c->length);
    } else {
        // Held at exactly the length, so that NormalizedTime reads 1 after the end.
        m_time = c->length;
        m_playing = false;
    }
}

}  // namespace engine
