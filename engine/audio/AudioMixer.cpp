/*
 * Registers the mixer and its parameters for reflection and gives access to the parameters by
 * name. SetFloat and GetFloat share one linear search, and both report an unknown name through
 * their result instead of adding it or throwing. Decibel values are stored and returned as given,
 * with no clamping.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {
const auto parameterRegistration = reflect::Register<MixerParameter>("engine::MixerParameter")
                                       .Field("name", &MixerParameter::name)
                                       .Field("decibels", &MixerParameter::decibels);
const auto registration = reflect::Register<AudioMixer>("engine::AudioMixer")
                              .Field("exposedParameters", &AudioMixer::exposedParameters);

// The parameter named `name` (of a const or a mutable list), or nullptr.
template <typename Parameters>
auto FindIn(Parameters& parameters, std::string_view name) {
    const auto it = std::find_if(parameters.begin(), parameters.end(),
                                 [&](const MixerParameter& parameter) { return parameter.name == name; });
    // Points into the list itself, so a write through it changes the mixer; it must not be kept
    // across a change to the list's size.
    return it == parameters.end() ? nullptr : &*it;
}

}  // namespace

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    MixerParameter* parameter = FindIn(exposedParameters, name);
    if (!parameter) return false;
    parameter->decibels = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const MixerParameter* parameter = FindIn(exposedParameters, name);
    if (!parameter) return false;
    decibels = parameter->decibels;
    return true;
}

}  // namespace engine
