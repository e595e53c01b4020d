/*
 * Registers the enemy type asset with the reflection registry, tying its two display texts and its
 * template reference to the field names given here.
 */
#include "game/defence/agents/AgentConfiguration.h"

namespace TowerDefense::Agents::Data {

namespace {
const auto registration =
    engine::reflect::Register<AgentConfiguration>("TowerDefense::Agents::Data::AgentConfiguration")
        .Field("agentName", &AgentConfiguration::agentName)
        .Field("agentDescription", &AgentConfiguration::agentDescription)
        .Field("agentPrefab", &AgentConfiguration::agentPrefab);
}  // namespace

}  // namespace TowerDefense::Agents::Data
