#pragma once
// Moves on to another scene once its own scene has started: the boot scene uses it to go to the main
// menu after the persistent managers have been made.
#include <string>

#include "engine/object/Component.h"

class LoadSceneOnStart : public engine::Component {
public:
    std::string sceneName = "MainMenu";

protected:
    // The load completes at the end of the first frame, after every first activation of the scene.
    void FirstActivation() override;
};
