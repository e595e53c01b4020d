/*
 * Registers the marker type under "Rewards" during static initialization.
 */
#include "game/level/Rewards.h"

#include "engine/reflect/TypeRegistry.h"

namespace {
const auto registration = engine::reflect::Register<Rewards>("Rewards");
}  // namespace
