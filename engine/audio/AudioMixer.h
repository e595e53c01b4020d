#pragma once
// An audio mixer: named exposed parameters in decibels (volumes of the master, music and effects groups,
// for instance). The game sets them; the front-end reads them when it mixes. Parameter names are the
// content's; asking for a name the mixer does not have fails, so callers can report it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Asset.h"

namespace engine {

// One exposed parameter of a mixer and its value in decibels.
struct MixerParameter {
    std::string name;
    float decibels = 0;
};

class AudioMixer : public Asset {
public:
    // The exposed parameters, as the content lists them; names are unique (the first of a name answers).
    std::vector<MixerParameter> exposedParameters;

    // Sets a parameter in decibels. False, and nothing changes, when the mixer has no such parameter.
    bool SetFloat(std::string_view name, float decibels);
    // Reads a parameter in decibels into `decibels`. False, and `decibels` is untouched, when unknown.
    bool GetFloat(std::string_view name, float& decibels) const;
};

}  // namespace engine
