#pragma once
// Decides which node follows the node on its object. FixedNodeSelector hands its successors out in turn
// (to all agents together); RandomNodeSelector draws one by the nodes' weights.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Nodes {

class Node;

class NodeSelector : public engine::Component {
public:
    std::vector<engine::Ref<Node>> linkedNodes;

    virtual Node* GetNextNode() = 0;

private:
    static const engine::reflect::Register<NodeSelector> s_registration;
};

class FixedNodeSelector : public NodeSelector {
public:
    // The index advances before use, so with two or more nodes the first handed out is the second.
    Node* GetNextNode() override;

protected:
    int m_NodeIndex = 0;

private:
    static const engine::reflect::Register<FixedNodeSelector> s_registration;
};

class RandomNodeSelector : public NodeSelector {
public:
    // The weights are summed once, at creation: later changes of weights or list keep the old sum.
    Node* GetNextNode() override;

protected:
    void CreationStep() override;
    int TotalLinkedNodeWeights() const;

    int m_WeightSum = 0;

private:
    static const engine::reflect::Register<RandomNodeSelector> s_registration;
};

}  // namespace TowerDefense::Nodes
