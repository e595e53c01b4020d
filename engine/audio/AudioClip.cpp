/*
 * Builds clips and turns them into mono samples one at a time. Synthesize checks its input, then
 * for each sample works out the pitch, the fade at the clip's ends and the wave's value at the
 * current phase. The phase is a fraction of one cycle, carried from sample to sample, and WaveAt
 * maps it to a value from -1 to 1.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Errors.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

const auto& waveformNames =
    reflect::RegisterEnum<Waveform>("engine::Waveform", {{"Sine", Waveform::Sine},
                                                         {"Square", Waveform::Square},
                                                         {"Triangle", Waveform::Triangle},
                                                         {"Sawtooth", Waveform::Sawtooth},
                                                         {"Noise", Waveform::Noise}});
const auto registration = reflect::Register<AudioClip>("engine::AudioClip")
                              .Field("length", &AudioClip::length)
                              .Field("waveform", &AudioClip::waveform)
                              .Field("frequency", &AudioClip::frequency)
                              .Field("endFrequency", &AudioClip::endFrequency)
                              .Field("amplitude", &AudioClip::amplitude);

// Noise is drawn from its own seeded source so that a clip sounds the same every time it is made.
constexpr std::uint64_t kNoiseSeed = 0xA0D10;
constexpr double kRampSeconds = 0.005;

float WaveAt(Waveform waveform, double phase, Random& noise) {
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives the top, 1; the second half falls back
            // the same way.
            return static_cast<float>(1 - 4 * std::abs(phase - 0.5));
        case Waveform::Sawtooth:
            return static_cast<float>(2 * phase - 1);
        case Waveform::Noise:
            return noise.Range(-1.0f, 1.0f);
    }
    return 0;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Tone(std::string name, float seconds, float hertz, Waveform waveform) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->length = seconds;
    clip->frequency = clip->endFrequency = hertz;
    clip->waveform = waveform;
    return clip;
}

std::vector<float> AudioClip::Synthesize(int sampleRate) const {
    if (sampleRate <= 0)
        throw ArgumentOutOfRangeError("sample rate must be positive, not " + std::to_string(sampleRate),
                                      "sampleRate");
    // Checked before the count is worked out, so an overlong or infinite length never sizes the
    // buffer.
    if (duration() > kMaxSynthesisSeconds)
        throw ArgumentOutOfRangeError("audio clip " + name() + " is " + std::to_string(duration()) +
                                          " s long, more than can be synthesised",
                                      "length");
    const auto count = static_cast<std::size_t>(std::lround(duration() * sampleRate));
    // At 48000 Hz the ramp is 240 samples. A clip of 100 samples gets 50 instead, so that the fade
    // in and the fade out meet in the middle without overlapping.
    const double ramp = std::min(kRampSeconds * sampleRate, count / 2.0);
    const float peak = std::clamp(amplitude, 0.0f, 1.0f);
    Random noise(kNoiseSeed);
    std::vector<float> samples(count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Dividing by count - 1 makes the last sample land exactly on endFrequency; a single
        // sample would divide by zero, so it stays at the start pitch.
        const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        const double hertz = frequency + (endFrequency - frequency) * progress;
        // Distance to the nearer end, 0 for both the first and the last sample, which makes these
        // silent.
        const double edge = std::min<double>(i, count - 1 - i);
        const double envelope = ramp > 0 ? std::min(1.0, edge / ramp) : 1.0;
        samples[i] = static_cast<float>(peak * envelope * WaveAt(waveform, phase, noise));
        // Adding up each sample's share of a cycle keeps the wave continuous while the pitch
        // moves; 440 Hz at 44000 Hz adds 0.01.
        phase += hertz / sampleRate;
        // Keeps the phase in 0 to 1, the range that WaveAt's formulas expect, also when a negative
        // pitch runs it backwards.
        phase -= std::floor(phase);
    }
    return samples;
}

}  // namespace engine
