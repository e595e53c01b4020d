#pragma once
// The banner a defence level shows while its intro plays: the level's name and description from the
// profile's level lists (the scene's name when the level is in none of them). It shows only while the
// level manager is in its intro, and hides for good as soon as the level moves on.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/agents/LevelState.h"

namespace TowerDefense::UI::HUD {

class LevelIntroBanner : public engine::Component {
public:
    // The object that shows while the intro plays (its canvas stays on).
    engine::Ref<engine::SceneObject> banner;
    engine::Ref<engine::Text> titleText;
    // Optional.
    engine::Ref<engine::Text> descriptionText;

protected:
    void FirstActivation() override;
    void DestructionStep() override;

private:
    void OnLevelStateChanged(Level::LevelState previous, Level::LevelState current);
    void FillTexts();
    void SetShown(bool shown);

    engine::Ref<Level::LevelManager> m_LevelManager;
    static const engine::reflect::Register<LevelIntroBanner> s_registration;
};

}  // namespace TowerDefense::UI::HUD
