#pragma once
// The simple way for a scene to finish a level: records the stars for the level of the active scene and
// pays 10 coins a star.
#include "engine/object/Component.h"

class Complet_Level : public engine::Component {
public:
    static constexpr int kCoinsPerStar = 10;

    // Needs the active scene to be a level of the story list; otherwise it warns and does nothing.
    void LevelComplete(int stars);
};
