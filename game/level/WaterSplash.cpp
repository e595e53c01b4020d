/*
 * Reuses a single effect object for all entries instead of creating copies.
 */
#include "game/level/WaterSplash.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

void WaterSplash::TriggerEnterStep(engine::Collider& other) {
    engine::SceneObject* splash = SplashPar.get();
    if (!splash) return;
    if (other.sceneObject().layer() == kSplashingLayer)
        splash->transform().SetPosition(other.sceneObject().transform().position());
    // Activated after the move, so steps that run on enabling already find the object at its new
    // position.
    splash->SetActive(true);
}

namespace {
const auto registration =
    engine::reflect::Register<WaterSplash>("WaterSplash").Field("SplashPar", &WaterSplash::SplashPar);
}  // namespace
