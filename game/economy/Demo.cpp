/*
 * Runs the wheel page from the press to the prize. The button calls Spin, which asks about the
 * shop when no spin is left, and otherwise takes one spin, locks the button and starts the wheel.
 * When the wheel stops, its listener calls OnSpinEnded, which frees the button, opens the reward
 * page and pays the wallet that the piece's label names. The spin count is read from the wallet
 * each time its text is written.
 */
#include "game/economy/Demo.h"

#include <fmt/format.h>

#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "game/core/SoundManager.h"
#include "game/economy/ModelWindowQuestion.h"
#include "game/economy/ProfileWallets.h"
#include "game/menu/MenuPages.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace {
std::string SpinsLeftText(const char* gap) {
    return std::string("SPINS:") + gap + std::to_string(economy::WalletBalance(economy::Wallet::Spins));
}
}  // namespace

void Demo::FirstActivation() {
    engine::Component::FirstActivation();
    if (remainingSpinsText) remainingSpinsText->text = SpinsLeftText("  ");
    if (engine::Button* button = uiSpinButton.get()) button->onClick.AddHandler(this, &Demo::Spin);
}

void Demo::Spin() {
    if (economy::WalletBalance(economy::Wallet::Spins) <= 0) {
        if (remainingSpinsText) remainingSpinsText->text = SpinsLeftText(" ");
        // A missing menu is passed on as two null pointers; AskInModelWindow logs it and returns.
        // The shop action holds a Ref, as the answer comes after this call has ended.
        economy::AskInModelWindow(
            mainMenu.get(), mainMenu ? mainMenu->modelWindow.get() : nullptr,
            {"0 Spins Left", "You do not have any spin left shop and spin the wheel", "SHOP", "BACK"},
            [menu = mainMenu] { economy::ShowShop(menu.get()); }, economy::JustClose, "Demo");
        return;
    }
    // Looked up before the charge, so a page without a wheel costs no spin.
    platform::PickerWheel* wheel = pickerWheel.get();
    if (!wheel) {
        engine::log::Error("[UI] The wheel page '{}' has no picker wheel", sceneObject().path());
        return;
    }
    if (wheel->isSpinning()) return;
    // Taken at the start, so the text below already shows the lower count: 3 spins become "SPINS:
    // 2".
    economy::AddToWallet(economy::Wallet::Spins, -1, "Demo");
    OnSpinStart.Invoke();
    engine::events::Note("OnSpinStart");
    if (uiSpinButton) uiSpinButton->interactable = false;
    if (uiSpinButtonText) uiSpinButtonText->text = "Spinning";
    if (remainingSpinsText) remainingSpinsText->text = SpinsLeftText(" ");
    // Added before the wheel starts, so the end of the turn finds it. It holds a Ref and not this,
    // and does nothing if the page is gone by then.
    wheel->AddSpinEndListener([self = engine::Ref<Demo>(this)](const platform::WheelPiece& piece) {
        if (Demo* page = self.get()) page->OnSpinEnded(piece);
    });
    wheel->Spin();
}

void Demo::OnSpinEnded(const platform::WheelPiece& piece) {
    engine::log::Info(
        " <b>Index:</b> {}           <b>Label:</b> {}\n <b>Amount:</b> {}      <b>Chance:</b> {}%",
        piece.Index, piece.Label, piece.Amount, piece.Chance);
    if (uiSpinButton) uiSpinButton->interactable = true;
    if (uiSpinButtonText) uiSpinButtonText->text = "Spin";
    OnSpinEnd.Invoke();
    engine::events::Note("OnSpinEnd");
    if (_Vantor::SoundManager* sounds = _Vantor::SoundManager::Instance())
        sounds->PlaySound(sounds->rewarded);

    // Without a menu there is no page to fill, yet the prize is still paid below.
    auto* menu = mainMenu.get();
    Core::UI::RewardUIWindow* page = menu ? menu->rewardPage.get() : nullptr;
    if (menu) menu->OpenRewardPage();
    if (page) {
        if (page->titleText) page->titleText->text = "Reward";
        if (page->rewardText) page->rewardText->text = std::to_string(piece.Amount);
        if (page->rewardImage) page->rewardImage->picture = piece.Icon;
    }

    // The label is compared exactly, capitals included: a "Gold" piece with amount 50 adds 50
    // coins.
    if (piece.Label == "Gold") {
        economy::AddToWallet(economy::Wallet::Coins, piece.Amount, "Demo");
        engine::log::Info("Gold Rewarded {}", piece.Amount);
    } else if (piece.Label == "Gems") {
        economy::AddToWallet(economy::Wallet::Gems, piece.Amount, "Demo");
        engine::log::Info("Gems Rewarded {}", piece.Amount);
    } else if (piece.Label == "Spin") {
        economy::AddToWallet(economy::Wallet::Spins, piece.Amount, "Demo");
        engine::log::Info("Spin Rewarded {}", piece.Amount);
    }

    if (engine::Button* claim = page ? page->calimRewardButton.get() : nullptr) {
        claim->onClick.AddHandler(claim, [menu = mainMenu, button = engine::Ref<engine::Button>(claim)] {
            if (button) button->onClick.RemoveAllHandlers();
            if (menu && menu->modelWindow) menu->modelWindow->SetEnabled(false);
        });
    }
}

const engine::reflect::Register<Demo> Demo::s_registration =
    engine::reflect::Register<Demo>("Demo")
        .Field("uiSpinButton", &Demo::uiSpinButton)
        .Field("uiSpinButtonText", &Demo::uiSpinButtonText)
        .Field("remainingSpinsText", &Demo::remainingSpinsText)
        .Field("pickerWheel", &Demo::pickerWheel)
        .Field("mainMenu", &Demo::mainMenu)
        .Field("OnSpinStart", &Demo::OnSpinStart)
        .Field("OnSpinEnd", &Demo::OnSpinEnd);
