#pragma once
// Plays the named clips of an object one at a time and keeps where the playing clip is: its normalised
// time runs from 0 at the start to 1 at the end (a looping clip wraps round). A clip that is not looping
// stops at its end and stays there. Time is game time unless `unscaledTime` is set.
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    // Seconds. [Limit: > 0] a clip of no length is at its end at once.
    float length = 1.0f;
    bool loop = false;
};

class AnimationPlayer : public Component {
public:
    std::vector<AnimationClip> clips;
    // The clip played when the object first becomes active with `playAutomatically`, and by PlayDefault().
    std::string clip;
    bool playAutomatically = true;
    bool unscaledTime = false;

    // Starts `name` from its beginning, stopping any other; an unknown clip is logged and changes nothing.
    void Play(const std::string& name);
    void PlayDefault() { Play(clip); }
    void Stop();
    bool HasClip(const std::string& name) const { return Find(name) != nullptr; }

    bool isPlaying() const { return m_playing; }
    bool IsPlaying(const std::string& name) const { return m_playing && m_current == name; }
    // The clip played last (playing or stopped at its end); empty before the first.
    const std::string& currentClip() const { return m_current; }
    // Normalised time of `name`: where it is when it is the current clip, else 0.
    float NormalizedTime(const std::string& name) const;
    // Moves the current clip `name` to a normalised time (0..1, clamped); at 1 a clip that is not looping has
    // ended. Makes `name` the current clip (paused where set if it was not playing).
    void SetNormalizedTime(const std::string& name, float normalizedTime);

protected:
    void FirstActivation() override;
    void FrameStep() override;

private:
    const AnimationClip* Find(const std::string& name) const;

    std::string m_current;
    float m_time = 0.0f;  // seconds into the current clip
    bool m_playing = false;
};

}  // namespace engine
