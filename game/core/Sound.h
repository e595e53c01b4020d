#pragma once
// A named clip of the sound manager, with the number of its plays sounding right now.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/object/Ref.h"

namespace _Vantor {

struct Sound {
    engine::Ref<engine::AudioClip> clip;
    // Plays of this clip that have not yet released their place; starts at 0.
    std::int32_t simultaneousPlayCount = 0;
};

}  // namespace _Vantor
