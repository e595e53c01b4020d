/*
 * Picks the successor of a node from linkedNodes, either in rotation or by weighted chance. Both
 * selectors keep a number between calls: the fixed one its place in the list, the random one the
 * weight total, which CreationStep has to set before the first draw.
 */
#include "game/defence/agents/NodeSelector.h"

#include "game/core/IListExtensions.h"
#include "game/defence/agents/Node.h"

namespace TowerDefense::Nodes {

using Core::Extensions::IListExtensions;

const engine::reflect::Register<NodeSelector> NodeSelector::s_registration =
    engine::reflect::Register<NodeSelector>("TowerDefense::Nodes::NodeSelector")
        .Field("linkedNodes", &NodeSelector::linkedNodes);

const engine::reflect::Register<FixedNodeSelector> FixedNodeSelector::s_registration =
    engine::reflect::Register<FixedNodeSelector>("TowerDefense::Nodes::FixedNodeSelector")
        .Base<NodeSelector>()
        .Field("m_NodeIndex", &FixedNodeSelector::m_NodeIndex);

const engine::reflect::Register<RandomNodeSelector> RandomNodeSelector::s_registration =
    engine::reflect::Register<RandomNodeSelector>("TowerDefense::Nodes::RandomNodeSelector")
        .Base<NodeSelector>()
        .Field("m_WeightSum", &RandomNodeSelector::m_WeightSum);

// With three nodes and the index at 0, successive calls hand out entries 1, 2, 0 and so on; the
// true makes Next wrap round at the end.
Node* FixedNodeSelector::GetNextNode() {
    IListExtensions::Next(linkedNodes, m_NodeIndex, true);
    // Indexing an empty list would read out of bounds.
    if (linkedNodes.empty()) return nullptr;
    return linkedNodes[static_cast<std::size_t>(m_NodeIndex)].get();
}

void RandomNodeSelector::CreationStep() {
    m_WeightSum = TotalLinkedNodeWeights();
}

int RandomNodeSelector::TotalLinkedNodeWeights() const {
    int sum = 0;
    for (const auto& node : linkedNodes)
        if (node) sum += node->weight;
    return sum;
}

Node* RandomNodeSelector::GetNextNode() {
    // An empty reference weighs 0 here and in TotalLinkedNodeWeights, so both agree: weights 1,
    // empty and 3 sum to 4, and the last is drawn three times in four.
    return IListExtensions::WeightedSelection(
               linkedNodes, m_WeightSum,
               [](const engine::Ref<Node>& node) { return node ? node->weight : 0; })
        .get();
}

}  // namespace TowerDefense::Nodes
