#pragma once
// A star of a dragon level. It is in the level's star set while it is enabled on an active object, so a
// star counts as taken once its object is disabled or destroyed.
#include "game/core/RuntimeSet.h"
#include "game/level/RuntimeSetMember.h"

class Star;

// The stars of a level not yet taken, shared by the stars, the monitor and the end screen.
class StarsRuntimeSet : public RuntimeSet<Star> {};

class Star : public RuntimeSetMember<Star, StarsRuntimeSet> {};
