#pragma once
// What a defence level plays before building starts; it says introCompleted once it is over.
#include "engine/event/Event.h"
#include "engine/object/Component.h"

namespace TowerDefense::Level {

class LevelIntro : public engine::Component {
public:
    engine::Event<> introCompleted;

protected:
    void SafelyCallIntroCompleted() {
        if (introCompleted.HasHandlers()) introCompleted.Raise();
    }
};

}  // namespace TowerDefense::Level
