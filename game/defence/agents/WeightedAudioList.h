#pragma once
// Sound clips with whole-number weights, one of which is drawn at random in proportion to its weight.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Ref.h"

namespace ActionGameFramework::Audio {

struct WeightedAudioClip {
    engine::Ref<engine::AudioClip> clip;
    int weight = 1;
};

class WeightedAudioList {
public:
    std::vector<WeightedAudioClip> weightedItems;

    // No clip when the list is empty or its weights add up to nothing.
    engine::AudioClip* WeightedSelection();
    int weightSum();
    void CalculateWeightSum();

private:
    // Not yet computed while negative.
    int m_WeightSum = -1;
};

}  // namespace ActionGameFramework::Audio
