#pragma once
// A marker that level scenes put on reward objects; it has no data and no behaviour of its own.
#include "engine/object/Component.h"

class Rewards : public engine::Component {};
