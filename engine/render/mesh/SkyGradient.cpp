/*
 * Registers SkyGradient with the type registry and exposes its two colours as named fields.
 */
#include "engine/render/mesh/SkyGradient.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
const auto registration = reflect::Register<SkyGradient>("SkyGradient")
                              .Field("zenith", &SkyGradient::zenith)
                              .Field("horizon", &SkyGradient::horizon);
}  // namespace

}  // namespace engine
