/*
 * Shows a tower's ranges with a pool of markers, where slot i serves the i-th radius provider of
 * the level. SetupRadiusVisualizers fills missing slots from the template, then activates,
 * attaches and sizes each marker. HideRadiusVisualizers takes the markers back under this object.
 * It should run before a tower or ghost carrying markers is destroyed if they are to be reused.
 */
#include "game/defence/hud/build/RadiusVisualizerController.h"

#include "engine/base/Log.h"
#include "engine/reflect/TemplateCopy.h"
#include "engine/render/ShapeRenderer.h"
#include "game/defence/towers/ITowerRadiusProvider.h"
#include "game/defence/towers/Tower.h"

namespace TowerDefense::UI {

const engine::reflect::Register<RadiusVisualizerController> RadiusVisualizerController::s_registration =
    engine::reflect::Register<RadiusVisualizerController>("TowerDefense::UI::RadiusVisualizerController")
        .Field("radiusVisualizerPrefab", &RadiusVisualizerController::radiusVisualizerPrefab)
        .Field("radiusVisualizerHeight", &RadiusVisualizerController::radiusVisualizerHeight)
        .Field("localEuler", &RadiusVisualizerController::localEuler);

void RadiusVisualizerController::SetupRadiusVisualizers(Towers::Tower& tower, engine::SceneObject* ghost) {
    Towers::TowerLevel* level = tower.currentTowerLevel();
    // A tower not yet placed (the ghost's) has no live level: its first level's template says its ranges.
    if (!level && tower.levelCount() > 0) level = tower.levels.front().get();
    if (!level) return;
    const std::vector<Towers::ITowerRadiusProvider*> providers = level->GetRadiusVisualizers();
    engine::SceneObject& carrier = ghost ? *ghost : tower.sceneObject();
    for (std::size_t i = 0; i < providers.size(); ++i) {
        // Earlier passes have already made the slots below i, so one more is enough: with one slot
        // and three providers, slots 1 and 2 are added on the second and third pass.
        if (m_RadiusVisualizers.size() < i + 1) m_RadiusVisualizers.emplace_back();
        // A marker left on a tower that went is gone with it: its slot takes a new one.
        if (!m_RadiusVisualizers[i]) {
            if (!radiusVisualizerPrefab) {
                engine::log::Error("[UI] {} has no radiusVisualizerPrefab to show ranges with",
                                   sceneObject().name());
                return;
            }
            m_RadiusVisualizers[i] = &engine::CopyFromTemplate(*radiusVisualizerPrefab, sceneObject());
        }
        engine::SceneObject* marker = m_RadiusVisualizers[i].get();
        // A reused marker was made inactive by HideRadiusVisualizers.
        marker->SetActive(true);
        // Attached first, because the position, scale and angles set below are relative to the
        // carrier.
        marker->SetParent(&carrier, false);
        engine::Transform& placement = marker->transform();
        placement.SetLocalPosition({0, radiusVisualizerHeight, 0});
        // Scale 1 shows a range of 0.5, so the scale is the diameter: a radius of 4 gives 8.
        placement.SetLocalScale(glm::vec3(2 * providers[i]->effectRadius()));
        placement.SetLocalEulerAngles(localEuler);
        if (auto* shape = marker->GetComponent<engine::ShapeRenderer>())
            shape->color = providers[i]->effectColor();
    }
}

void RadiusVisualizerController::HideRadiusVisualizers() {
    for (const auto& marker : m_RadiusVisualizers) {
        if (!marker) continue;
        // Taken off the tower or ghost, so that the marker does not go when its carrier does.
        marker->SetParent(&sceneObject(), false);
        marker->SetActive(false);
    }
}

}  // namespace TowerDefense::UI
