#pragma once
// An audio clip: a sound the game makes itself rather than reads from a file — a tone or a short effect
// synthesised from a waveform, a pitch that may sweep from start to end, and a peak amplitude — with a name
// and a length in seconds. Sound players play clips; the desktop front-end turns them into samples.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Asset.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

class AudioClip : public Asset {
public:
    // Longest clip that Synthesize makes samples for, in seconds.
    static constexpr float kMaxSynthesisSeconds = 600;

    // Seconds a play of the clip lasts. [Limit: >= 0]; negative counts as 0
    float length = 1;
    Waveform waveform = Waveform::Sine;
    // Pitch at the start and at the end, in hertz; the pitch moves linearly between them.
    float frequency = 440;
    float endFrequency = 440;
    // Peak of the samples. [Limit: 0..1]
    float amplitude = 0.5f;

    // A tone of `seconds` at `hertz`: the common case of the shipped sounds and of tests.
    static std::unique_ptr<AudioClip> Tone(std::string name, float seconds, float hertz = 440,
                                           Waveform waveform = Waveform::Sine);

    float duration() const { return length > 0 ? length : 0; }

    // Mono samples in [-amplitude, amplitude] at `sampleRate` samples per second [Limit: > 0], length x
    // sampleRate of them (rounded). The first and last 5 ms ramp from and to silence so that the clip starts
    // and ends without a click. Noise is the same on every call. Throws ArgumentOutOfRangeError for a
    // non-positive sample rate or a clip longer than kMaxSynthesisSeconds.
    std::vector<float> Synthesize(int sampleRate) const;
};

}  // namespace engine
