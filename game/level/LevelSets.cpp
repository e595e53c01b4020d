// Registrations of the checkpoints, the stars and their runtime sets.
#include "engine/reflect/TypeRegistry.h"
#include "game/level/Star.h"
#include "game/level/Thing.h"

namespace {
const auto thingSet = engine::reflect::Register<ThingRuntimeSet>("ThingRuntimeSet");
const auto starSet = engine::reflect::Register<StarsRuntimeSet>("StarsRuntimeSet");
const auto thing = engine::reflect::Register<Thing>("Thing").Field("RuntimeSet", &Thing::RuntimeSet);
const auto star = engine::reflect::Register<Star>("Star").Field("RuntimeSet", &Star::RuntimeSet);
}  // namespace
