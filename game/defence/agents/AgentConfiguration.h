#pragma once
// One enemy type of the defence levels: its display texts and the template its agents are copied from.
#include <string>

#include "engine/object/Asset.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Agents::Data {

class AgentConfiguration : public engine::Asset {
public:
    std::string agentName;
    std::string agentDescription;
    engine::Ref<engine::SceneObject> agentPrefab;
};

}  // namespace TowerDefense::Agents::Data
