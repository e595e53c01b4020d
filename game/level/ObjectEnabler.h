#pragma once
// Shows one object out of a list, chosen by an index kept in the settings store: given the roster's key
// and the level's dragon models in roster order, it shows the chosen dragon when the level starts.
// Objects are only ever activated; the others keep the state the scene gave them.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class ObjectEnabler : public engine::Component {
public:
    // Settings key holding the index of the object to show (0 when absent).
    std::string SettingsKeyOfTheObject;
    // The candidates, in index order.
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToEnable;

protected:
    void FirstActivation() override;
};
