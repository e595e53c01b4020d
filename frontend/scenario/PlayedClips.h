#pragma once
// What the sound players of the running game played between two looks: the clips of every play that began
// on a player of the active scene or of the surviving objects since the previous look.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "engine/object/Ref.h"

namespace engine {
class Engine;
}

namespace frontend::scenario {

class PlayedClips {
public:
    // The clip names of the plays since the previous call, player by player in scene order, oldest first.
    // A player that keeps more plays than it records reports the ones it still has.
    std::vector<std::string> TakeNew(engine::Engine& engine);

private:
    // Plays already seen, per player; players that are gone read empty and are dropped.
    std::vector<std::pair<engine::Ref<engine::SoundPlayer>, std::size_t>> m_seen;
};

}  // namespace frontend::scenario
