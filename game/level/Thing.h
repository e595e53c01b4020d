#pragma once
// An energy checkpoint of a dragon level. It is in the level's checkpoint set while it is enabled on an
// active object, so a checkpoint counts as taken once its object is disabled or destroyed.
#include "game/core/RuntimeSet.h"
#include "game/level/RuntimeSetMember.h"

class Thing;

// The checkpoints of a level not yet taken, shared by the checkpoints, the monitor and the end screen.
class ThingRuntimeSet : public RuntimeSet<Thing> {};

class Thing : public RuntimeSetMember<Thing, ThingRuntimeSet> {};
