/*
 * Registers the names of Shape's values and the content fields of ShapeRenderer with the
 * reflection registry while statics are initialised, before main runs. offsetV has no entry
 * because it is run-time state.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
const auto& shapeNames = reflect::RegisterEnum<Shape>("Shape", {{"Box", Shape::Box},
                                                                {"Sphere", Shape::Sphere},
                                                                {"Cylinder", Shape::Cylinder},
                                                                {"Capsule", Shape::Capsule},
                                                                {"Plane", Shape::Plane},
                                                                {"Ring", Shape::Ring}});
// Statics in one file initialise top to bottom, so Shape's names are registered before the field
// that uses them.
const auto registration = reflect::Register<ShapeRenderer>("ShapeRenderer")
                              .Field("shape", &ShapeRenderer::shape)
                              .Field("color", &ShapeRenderer::color)
                              .Field("emissive", &ShapeRenderer::emissive);
}  // namespace

}  // namespace engine
