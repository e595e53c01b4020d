#pragma once
// The panel of the selected tower, floating over it on screen: its information block, the sell button
// (only for a tower worth something) and the upgrade button (hidden at the last level, usable while the
// level currency can pay for the next one), with the next level's description. It opens when the HUD
// selects a tower and closes when the selection goes or the level ends.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "game/defence/hud/build/LevelCurrency.h"
#include "game/defence/hud/build/TowerInfoDisplay.h"
#include "game/defence/hud/control/GameUI.h"

namespace TowerDefense::UI::HUD {

class TowerUI : public engine::Component {
public:
    // Not written by the panel.
    engine::Ref<engine::Text> towerName;
    engine::Ref<engine::Text> description;
    // The next level's description, in upper case.
    engine::Ref<engine::Text> upgradeDescription;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<TowerInfoDisplay> towerInfoDisplay;
    // The part that follows the tower on screen, placed from its canvas's lower-left corner.
    engine::Ref<engine::ScreenRect> panelRectTransform;
    // Hidden whenever the panel is shown.
    std::vector<engine::Ref<engine::SceneObject>> confirmationButtons;

    Towers::Tower* tower() const { return m_Tower.get(); }

    // A tower that no longer exists shows nothing.
    virtual void Show(Towers::Tower* tower);
    virtual void Hide();
    // Bound to the two buttons.
    void UpgradeButtonClick();
    void SellButtonClick();

protected:
    void CreationStep() override;
    void FirstActivation() override;
    void FrameStep() override;
    void DisableStep() override;
    void DestructionStep() override;

private:
    void OnUISelectionChanged(Towers::Tower* tower);
    void OnGameUIStateChanged(GameUI::State oldState, GameUI::State newState);
    void OnCurrencyChanged();
    void RefreshUpgradeButton();
    void AdjustPosition();
    void StopListeningToCurrency();

    engine::Ref<engine::Camera> m_GameCamera;
    engine::Ref<Towers::Tower> m_Tower;
    engine::Ref<engine::Canvas> m_Canvas;
    LevelCurrency m_Currency;
    static const engine::reflect::Register<TowerUI> s_registration;
};

}  // namespace TowerDefense::UI::HUD
