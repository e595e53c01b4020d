#pragma once
// The stars of a finished level: the first `score` star images take the picture of an earned star.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"

namespace TowerDefense::UI {

class ScorePanel : public engine::Component {
public:
    // In display order.
    std::vector<engine::Ref<engine::Image>> starImages;
    // Picture name of an earned star.
    std::string achievedStarSprite;

    // Gives the first min(score, images) images the earned picture; nothing is reset, so a panel shows
    // the best it was ever given. A score of 0 or less changes nothing.
    void SetStars(int score);
};

}  // namespace TowerDefense::UI
