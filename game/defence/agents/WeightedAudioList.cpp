/*
 * Draws a clip by weight from a sum that is computed on first need and then kept. Once a sum is
 * cached, a change to weightedItems or to a weight needs a call to CalculateWeightSum before the
 * next draw.
 */
#include "game/defence/agents/WeightedAudioList.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/IListExtensions.h"

namespace ActionGameFramework::Audio {

engine::AudioClip* WeightedAudioList::WeightedSelection() {
    // The call to weightSum() also fills m_WeightSum, which the draw below reads directly. Weights
    // 1 and 3 give 4.
    if (weightedItems.empty() || weightSum() <= 0) return nullptr;
    const int index = Core::Extensions::IListExtensions::WeightedSelectionIndex(
        weightedItems, m_WeightSum, [](const WeightedAudioClip& item) { return item.weight; });
    return weightedItems[static_cast<std::size_t>(index)].clip.get();
}

int WeightedAudioList::weightSum() {
    if (m_WeightSum < 0) CalculateWeightSum();
    return m_WeightSum;
}

void WeightedAudioList::CalculateWeightSum() {
    // An empty list leaves 0, which counts as computed.
    m_WeightSum = 0;
    for (const WeightedAudioClip& item : weightedItems)
        m_WeightSum += item.weight;
}

namespace {
const auto clip =
    engine::reflect::Register<WeightedAudioClip>("ActionGameFramework::Audio::WeightedAudioClip")
        .Field("clip", &WeightedAudioClip::clip)
        .Field("weight", &WeightedAudioClip::weight);
const auto list =
    engine::reflect::Register<WeightedAudioList>("ActionGameFramework::Audio::WeightedAudioList")
        .Field("weightedItems", &WeightedAudioList::weightedItems);
}  // namespace

}  // namespace ActionGameFramework::Audio
