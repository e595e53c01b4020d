#pragma once
// An audio mixer: named exposed parameters in decibels (volumes of the master, music and effects groups,
// for instance). The game sets them; the front-end reads them when it mixes. Parameter names are the
// content's; asking for a name the mixer does not have fails, so callers can report it.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/object/Asset.h"

namespace engine {

class AudioMixer : public Asset {
public:
    // The exposed parameters and their values in decibels, as the content lists them.
    std::map<std::string, float, std::less<>> exposedParameters;

    // Sets a parameter in decibels. False, and nothing changes, when the mixer has no such parameter.
    bool SetFloat(std::string_view name, float decibels);
    // Reads a parameter in decibels into `decibels`. False, and `decibels` is untouched, when unknown.
    bool GetFloat(std::string_view name, float& decibels) const;
};

}  // namespace engine
