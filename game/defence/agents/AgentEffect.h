#pragma once
// An effect added to an agent during play (a slow, for one): it finds the agent on its object.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Agents {

class Agent;

class AgentEffect : public engine::Component {
public:
    Agent* agent() const { return m_Agent.get(); }

protected:
    void CreationStep() override;
    virtual void LazyLoad();

    engine::Ref<Agent> m_Agent;

private:
    static const engine::reflect::Register<AgentEffect> s_registration;
};

}  // namespace TowerDefense::Agents
