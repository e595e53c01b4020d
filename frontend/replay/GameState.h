#pragma once
// The whole state of a game run for digests and replays: the engine's snapshot (scene objects, clock,
// settings, random source) followed by the player's profile as the save file holds it.
#include "engine/content/StateSnapshot.h"
#include "frontend/headless/HeadlessGame.h"

namespace frontend {

// [Limit: the game is running]
engine::content::StateSnapshot GameState(HeadlessGame& game);

}  // namespace frontend
