/*
 * Keeps one panel in step with the tower selected in GameUI. A selectionChanged event leads to
 * Show or Hide; while a tower is shown, each frame places the panel over it again and each
 * currency change decides again whether the upgrade can be paid. The button clicks pass no tower
 * along: they go back to GameUI, which acts on its own selection, and the resulting
 * selectionChanged closes the panel. The HUD events are held from first activation to destruction,
 * the currency event from Show until Hide or disabling.
 */
#include "game/defence/hud/build/TowerUI.h"

#include <algorithm>

#include "game/core/UpperCase.h"
#include "game/defence/towers/Tower.h"

namespace TowerDefense::UI::HUD {

const engine::reflect::Register<TowerUI> TowerUI::s_registration =
    engine::reflect::Register<TowerUI>("TowerDefense::UI::HUD::TowerUI")
        .Field("towerName", &TowerUI::towerName)
        .Field("description", &TowerUI::description)
        .Field("upgradeDescription", &TowerUI::upgradeDescription)
        .Field("sellButton", &TowerUI::sellButton)
        .Field("upgradeButton", &TowerUI::upgradeButton)
        .Field("towerInfoDisplay", &TowerUI::towerInfoDisplay)
        .Field("panelRectTransform", &TowerUI::panelRectTransform)
        .Field("confirmationButtons", &TowerUI::confirmationButtons)
        .Operation("UpgradeButtonClick", &TowerUI::UpgradeButtonClick)
        .Operation("SellButtonClick", &TowerUI::SellButtonClick);

void TowerUI::CreationStep() {
    engine::Component::CreationStep();
    m_Canvas = sceneObject().GetComponent<engine::Canvas>();
}

void TowerUI::FirstActivation() {
    engine::Component::FirstActivation();
    m_GameCamera = engine::Camera::Main();
    if (m_Canvas) m_Canvas->SetEnabled(false);
    if (GameUI* hud = GameUI::instance()) {
        hud->selectionChanged.Add(this, &TowerUI::OnUISelectionChanged);
        hud->stateChanged.Add(this, &TowerUI::OnGameUIStateChanged);
    }
}

void TowerUI::DestructionStep() {
    engine::Component::DestructionStep();
    if (GameUI* hud = GameUI::instance()) {
        hud->selectionChanged.Remove(this, &TowerUI::OnUISelectionChanged);
        hud->stateChanged.Remove(this, &TowerUI::OnGameUIStateChanged);
    }
}

// Enabling the panel again does not restore the currency subscription; the next Show does.
void TowerUI::DisableStep() {
    StopListeningToCurrency();
    engine::Component::DisableStep();
}

// Null leaves an open panel as it is; closing is the work of Hide. m_Tower is set first because
// AdjustPosition and RefreshUpgradeButton read it, not the argument.
void TowerUI::Show(Towers::Tower* tower) {
    if (!tower) return;
    m_Tower = tower;
    AdjustPosition();
    if (m_Canvas) m_Canvas->SetEnabled(true);
    if (sellButton) sellButton->sceneObject().SetActive(tower->GetSellLevel() > 0);
    if (upgradeButton) {
        RefreshUpgradeButton();
        upgradeButton->sceneObject().SetActive(!tower->isAtMaxLevel());
        // currentLevel() is an index into levels, so a tower at level 0 shows the text of
        // levels[1].
        if (!tower->isAtMaxLevel() && upgradeDescription)
            if (const Towers::TowerLevel* next =
                    tower->levels[static_cast<std::size_t>(tower->currentLevel()) + 1].get())
                upgradeDescription->text = Core::Utilities::UpperCase(next->upgradeDescription());
    }
    // Once, however often the panel is shown.
    StopListeningToCurrency();
    if (m_Currency.Take()) m_Currency->currencyChanged.Add(this, &TowerUI::OnCurrencyChanged);
    if (towerInfoDisplay) towerInfoDisplay->Show(*tower);
    for (const auto& button : confirmationButtons)
        if (button) button->SetActive(false);
}

// Can run twice for one closing: GameUI calls it directly and again through selectionChanged.
// Clearing m_Tower also stops the placing done each frame.
void TowerUI::Hide() {
    m_Tower.reset();
    if (GameUI* hud = GameUI::instance()) hud->HideRadiusVisualizer();
    if (m_Canvas) m_Canvas->SetEnabled(false);
    StopListeningToCurrency();
}

void TowerUI::StopListeningToCurrency() {
    if (m_Currency) m_Currency->currencyChanged.Remove(this, &TowerUI::OnCurrencyChanged);
}

void TowerUI::FrameStep() {
    AdjustPosition();
}

void TowerUI::AdjustPosition() {
    const Towers::Tower* tower = m_Tower.get();
    if (!tower || !m_GameCamera || !panelRectTransform) return;
    const glm::vec3 screen = m_GameCamera->WorldToScreenPoint(tower->transform().position());
    const engine::Canvas* owner = panelRectTransform->canvas();
    const float scale = owner ? owner->scaleFactor() : 1.0f;
    engine::Transform& placement = panelRectTransform->transform();
    placement.SetLocalPosition({screen.x / scale, screen.y / scale, 0});
    if (!owner) return;
    // A tower near an edge keeps its panel whole on the screen.
    const engine::Rect panel = panelRectTransform->canvasRect(), canvas = owner->rect();
    // The shifts that would bring the panel's lower and upper edges onto the canvas's. With a
    // canvas from 0 to 960 and a panel from 760 to 1000, low.x is -760 and high.x is -40, so 0 is
    // clamped to -40 and the panel moves left by 40. A panel wider than the canvas has low above
    // high; the max then keeps the clamp range valid and aligns the lower edges.
    const glm::vec2 low = canvas.min - panel.min, high = canvas.max() - panel.max();
    const glm::vec2 shift{std::clamp(0.0f, low.x, std::max(low.x, high.x)),
                          std::clamp(0.0f, low.y, std::max(low.y, high.y))};
    placement.SetLocalPosition(placement.localPosition() + glm::vec3(shift, 0));
}

void TowerUI::OnUISelectionChanged(Towers::Tower* tower) {
    if (tower)
        Show(tower);
    else
        Hide();
}

// Pausing leaves the panel open, so it is still there when play resumes.
void TowerUI::OnGameUIStateChanged(GameUI::State, GameUI::State newState) {
    if (newState == GameUI::State::GameOver) Hide();
}

void TowerUI::OnCurrencyChanged() {
    if (m_Tower && upgradeButton) RefreshUpgradeButton();
}

// Needs both m_Tower and upgradeButton; the callers check them. Without a currency the button is
// unusable.
void TowerUI::RefreshUpgradeButton() {
    upgradeButton->interactable = m_Currency.Take() && m_Currency->CanAfford(m_Tower->GetCostForNextLevel());
}

void TowerUI::UpgradeButtonClick() {
    if (GameUI* hud = GameUI::instance()) hud->UpgradeSelectedTower();
}

void TowerUI::SellButtonClick() {
    if (GameUI* hud = GameUI::instance()) hud->SellSelectedTower();
}

}  // namespace TowerDefense::UI::HUD
