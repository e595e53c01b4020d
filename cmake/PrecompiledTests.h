// The test programs' precompiled headers: the project's common ones and the test framework.
#pragma once
#include <gtest/gtest.h>

#include "cmake/Precompiled.h"
