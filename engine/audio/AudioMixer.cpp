#include "engine/audio/AudioMixer.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {
const auto registration = reflect::Register<AudioMixer>("engine::AudioMixer");
}  // namespace

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const auto it = exposedParameters.find(name);
    if (it == exposedParameters.end()) return false;
    it->second = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const auto it = exposedParameters.find(name);
    if (it == exposedParameters.end()) return false;
    decibels = it->second;
    return true;
}

}  // namespace engine
