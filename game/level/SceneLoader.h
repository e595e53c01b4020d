#pragma once
// A button target that changes scenes: to a named scene ("LevelSelect" unless the scene says otherwise) or
// the active scene again from its beginning.
#include <string>

#include "engine/object/Component.h"

namespace TowerDefense::UI {

class SceneLoader : public engine::Component {
public:
    std::string sceneToLoadName = "LevelSelect";

    void LoadScene();
    // Reloads the scene active at the moment of the call, by its name.
    void RestartCurrentScene();
};

}  // namespace TowerDefense::UI
