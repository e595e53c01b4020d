#pragma once
// An agent that does not wait at a blocked way: at the end of a partial path it leaves the navigation
// mesh and flies straight at its destination, checking every m_WaitTime seconds whether it can navigate
// again.
#include "game/defence/agents/Agent.h"

namespace TowerDefense::Agents {

class FlyingAgent : public Agent {
public:
    float m_WaitTime = 0.5f;  // seconds between the checks that end pushing through

protected:
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    void PushThrough();

    float m_CurrentWaitTime = 0;

private:
    static const engine::reflect::Register<FlyingAgent> s_registration;
};

}  // namespace TowerDefense::Agents
