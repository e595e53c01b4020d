/*
 * Buys and places a tower for a script, or compares the defence level's money with the number a
 * script expects. Both commands reach the money through LevelCurrency, so both fail in the same
 * way when no level is there. A command that cannot be carried out ends in a CommandFailure, and
 * command kinds that are not defence commands are passed over without effect.
 */
#include "frontend/scenario/DefenceCommands.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/reflect/TemplateCopy.h"
#include "frontend/scenario/CommandFailure.h"
#include "frontend/scenario/Script.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/towers/Tower.h"

namespace frontend::scenario {

namespace {

// `command` names the command in the failure.
Core::Economy::Currency& LevelCurrency(const std::string& command) {
    TowerDefense::Level::LevelManager* level = TowerDefense::Level::LevelManager::instance();
    if (!level || !level->currency()) Fail(fmt::format("{}: the scene has no defence level", command));
    return *level->currency();
}

// The template, its tower and the payment are settled in that order before anything is copied, so
// a build that fails leaves no new tower in the scene.
void Build(const Command& c, engine::content::ContentFolder& content) {
    const std::string& templateName = c.args[0];
    Core::Economy::Currency& currency = LevelCurrency("build " + templateName);
    engine::SceneObject* original = nullptr;
    try {
        original = &content.Template(templateName);
    } catch (const engine::content::ContentError& error) {
        // Rethrown as a CommandFailure so that an unknown template is reported like the other
        // build failures.
        Fail(fmt::format("build {}: {}", templateName, error.what()));
    }
    const auto* prefab = original->GetComponent<TowerDefense::Towers::Tower>();
    if (!prefab) Fail(fmt::format("build {}: the template has no tower", templateName));
    // The price comes from the template's own tower, as no copy exists yet.
    const int cost = prefab->purchaseCost();
    if (!currency.TryPurchase(cost))
        Fail(fmt::format("build {}: it costs {} and the level has {}", templateName, cost,
                         currency.currentCurrency()));
    const glm::vec3 at{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)};
    // glm::quat takes w first, so this is the identity rotation: the tower stands unturned.
    engine::SceneObject& copy = engine::CopyFromTemplate(*original, at, glm::quat(1, 0, 0, 0));
    copy.SetName(c.args[1]);
    copy.GetComponent<TowerDefense::Towers::Tower>()->Initialize(nullptr, Core::Utilities::IntVector2::zero);
}

}  // namespace

void RunDefenceCommand(const Command& c, engine::content::ContentFolder& content) {
    switch (c.kind) {
        case CommandKind::Build:
            Build(c, content);
            return;
        case CommandKind::ExpectCurrency: {
            const std::int32_t found = LevelCurrency("expect currency").currentCurrency();
            if (found != c.count)
                Fail(fmt::format("expect currency: expected {}, found {}", c.args[0], found));
            return;
        }
        default:
            return;
    }
}

}  // namespace frontend::scenario
