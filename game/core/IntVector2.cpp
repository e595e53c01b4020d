/*
 * Registers the pair's two fields with the type registry at static initialisation, so they can be
 * reached by name.
 */
#include "game/core/IntVector2.h"

#include "engine/reflect/TypeRegistry.h"

namespace Core::Utilities {
namespace {

const auto registration = engine::reflect::Register<IntVector2>("Core::Utilities::IntVector2")
                              .Field("x", &IntVector2::x)
                              .Field("y", &IntVector2::y);

}  // namespace
}  // namespace Core::Utilities
