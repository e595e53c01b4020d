/*
 * Runs a chest from purchase to last reward, using two stored numbers: which chest is in hand and
 * which reward comes next. A buy click stores the chest number and asks; PurchaseChestConfirmed
 * takes the gems and sets the claim position to 0. Each ClaimNextReward then pays one reward and
 * starts counter, which moves the position on when the count ends. SetClaimPosition is the one
 * place that changes the position, so memory, settings and the visible parts stay in step.
 */
#include "game/economy/ChestUI.h"

#include <string>

#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"
#include "game/core/SoundManager.h"
#include "game/economy/ModelWindowQuestion.h"
#include "game/economy/ProfileWallets.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace {

// Switches the component's whole object, not just the component. A reference that is not set is
// skipped, so the page works with parts left out.
void SetShown(engine::Component* component, bool shown) {
    if (component) component->sceneObject().SetActive(shown);
}
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}
void PlayFromStart(const engine::Ref<engine::AnimationPlayer>& animation) {
    if (engine::AnimationPlayer* player = animation.get()) player->PlayDefault();
}

// The name the messages quote: the asset's own name, without its folder.
std::string ChestName(const Chest& chest) {
    const std::string& name = chest.name();
    // For "Shop/Golden" this gives "Golden". Without a slash find_last_of returns npos, and npos +
    // 1 wraps to 0, which keeps the whole name.
    return name.substr(name.find_last_of('/') + 1);
}

}  // namespace

// An empty entry in the list counts as missing too, so callers have to check for nullptr even when
// the number is in range.
Chest* ChestUI::ChestAt(int number) const {
    Chest* found = number >= 0 && static_cast<std::size_t>(number) < chest.size()
                       ? chest[static_cast<std::size_t>(number)].get()
                       : nullptr;
    if (!found) engine::log::Error("[UI] The chest page '{}' has no chest {}", sceneObject().path(), number);
    return found;
}

int ChestUI::StoredChestNumber() const {
    return engine::Engine::Current().settings().GetInt(CHEST_NUMBER_KEY, 0);
}

void ChestUI::FirstActivation() {
    engine::Component::FirstActivation();
    SetShown(rewardDisplay, false);
    SetShown(closeChestImage.get(), true);
    SetShown(openChestImage.get(), false);
    const int stored = engine::Engine::Current().settings().GetInt(CLAIM_POSITION_KEY, -1);
    // Restores a chest bought in an earlier run without bringing its page on screen. If the stored
    // number no longer leads to a chest, the position falls back to -1 and the offers are shown.
    const Chest* waiting = stored >= 0 ? ChestAt(StoredChestNumber()) : nullptr;
    if (waiting) OpenChest(StoredChestNumber(), false);
    SetClaimPosition(waiting ? stored : -1);
}

void ChestUI::SetClaimPosition(int position) {
    m_rewardArryOrder = position;
    engine::SettingsStore& store = engine::Engine::Current().settings();
    store.SetInt(CLAIM_POSITION_KEY, position);
    // Flushed at once so that the position survives an abrupt exit.
    store.Flush();
    const bool bought = chestBought();
    SetShown(chestOffers, !bought);
    if (engine::Button* claim = claimRewardButton.get()) claim->sceneObject().SetActive(bought);
    if (!bought) {
        SetShown(closeChestImage.get(), false);
        SetShown(openChestImage.get(), false);
        SetShown(rewardDisplay, false);
    }
}

void ChestUI::PurchaseChestButtonClick(int chestNumber) {
    const Chest* offer = ChestAt(chestNumber);
    if (!offer) return;
    if (chestBought()) {
        // Buying again would drop the rewards still to claim: the player claims those first.
        engine::log::Info("[UI] A bought chest waits to be claimed; it opens instead of a new purchase");
        OpenChest(StoredChestNumber());
        return;
    }
    // The claims read the same key to find their chest, so it may change here only because the
    // check above has ruled out a waiting chest. PurchaseChestConfirmed reads it back; after a
    // cancel it merely names a chest nobody bought.
    engine::Engine::Current().settings().SetInt(CHEST_NUMBER_KEY, chestNumber);
    economy::AskInModelWindow(
        mainMenu.get(), mainMenu ? mainMenu->modelWindow.get() : nullptr,
        {"CONFIRMATION",
         "Do you want to Purchase " + ChestName(*offer) + " Chest? with " +
             std::to_string(offer->priceToPurchaseChest) + " Gems?",
         "BUY", "Cancel"},
        [self = engine::Ref<ChestUI>(this)] {
            // The answer may come after this page is gone, so the callback holds a Ref and checks
            // it instead of keeping a bare `this`.
            if (ChestUI* ui = self.get()) ui->PurchaseChestConfirmed();
        },
        economy::JustClose, "ChestUI");
}

void ChestUI::PurchaseChestConfirmed() {
    const int number = StoredChestNumber();
    const Chest* offer = ChestAt(number);
    if (!offer) return;
    // The balance is checked at the moment of confirmation, not at the click. Exactly the price is
    // enough: 50 gems buy a chest that costs 50.
    if (economy::WalletBalance(economy::Wallet::Gems) < offer->priceToPurchaseChest) {
        // Both buttons of the warning lead to the shop.
        const auto toShop = [menu = mainMenu] { economy::ShowShop(menu.get()); };
        economy::AskInModelWindow(
            mainMenu.get(), mainMenu ? mainMenu->modelWindow.get() : nullptr,
            {"WARNING!", "You Do Not Have Enough Gems To Purchase " + ChestName(*offer), "OK", "BACK"},
            toShop, toShop, "ChestUI");
        return;
    }
    OpenChest(number);
    economy::AddToWallet(economy::Wallet::Gems, -std::int64_t{offer->priceToPurchaseChest}, "ChestUI");
    SetClaimPosition(0);
    if (engine::events::Recording()) engine::events::Note("PurchaseChestConfirmed", {std::to_string(number)});
}

void ChestUI::OpenChest(int chestNumber) {
    OpenChest(chestNumber, true);
}

// Puts the page back to its closed look and leaves the claim position alone, so a partly claimed
// chest can be shown again without losing its place.
void ChestUI::OpenChest(int chestNumber, bool showPage) {
    const Chest* offer = ChestAt(chestNumber);
    if (!offer) return;
    engine::Engine::Current().settings().SetInt(CHEST_NUMBER_KEY, chestNumber);
    if (engine::Image* open = openChestImage.get()) open->picture = offer->openedChestImage;
    if (engine::Image* closed = closeChestImage.get()) closed->picture = offer->closedChestImage;
    SetShown(openChestImage.get(), false);
    SetShown(closeChestImage.get(), true);
    SetShown(rewardDisplay, false);
    auto* menu = mainMenu.get();
    // Skipped when the chest page is already on screen, so that it is not opened a second time.
    if (showPage && menu && !economy::IsOnScreen(*menu, menu->chestPage.get())) menu->OpenChestPage();
}

void ChestUI::ClaimNextReward() {
    if (m_counting) return;
    if (!chestBought()) {
        engine::log::Info("[UI] No bought chest to claim: buy one first");
        return;
    }
    const Chest* offer = ChestAt(StoredChestNumber());
    if (!offer) return;
    const int k = m_rewardArryOrder;
    // Closing the chest takes one claim more than it has rewards: with three, positions 0 to 2 pay
    // or show them, and the claim at position 3 sets -1 and returns to the shop. A chest without
    // rewards closes on the first claim.
    if (static_cast<std::size_t>(k) >= offer->rewards.size()) {
        SetClaimPosition(-1);
        if (auto* menu = mainMenu.get()) menu->ShowShopMenu();
        return;
    }
    const reward& claimed = offer->rewards[static_cast<std::size_t>(k)];
    // The place in the list decides the currency, so reordering a chest's rewards changes what it
    // pays. Rewards of 100, 5 and 30 add 100 coins, then 5 gems, while the 30 is only counted up
    // on screen.
    if (k == 0) economy::AddToWallet(economy::Wallet::Coins, claimed.rewardCredits, "ChestUI");
    if (k == 1) economy::AddToWallet(economy::Wallet::Gems, claimed.rewardCredits, "ChestUI");
    if (engine::events::Recording())
        engine::events::Note("ClaimNextReward", {std::to_string(k), std::to_string(claimed.rewardCredits)});

    if (engine::Button* claim = claimRewardButton.get()) claim->interactable = false;
    SetShown(rewardDisplay, true);
    SetShown(openChestImage.get(), true);
    SetShown(closeChestImage.get(), false);
    PlayFromStart(chestImageAnimation);
    PlayFromStart(rewardTextAnimation);
    if (engine::ParticleEffect* particles = OpenChestParticles.get()) {
        particles->sceneObject().SetActive(true);
        particles->Play();
    }
    m_counting = true;
    StartSequence(counter(claimed.rewardCredits));
}

engine::Sequence ChestUI::counter(std::int32_t amount) {
    // An amount of 50 takes 11 steps, 0 to 50, and 0 still takes one. The counter is 64 bits wide
    // so that adding 5 near the largest 32-bit amount cannot overflow and keep the loop going.
    for (std::int64_t value = 0; value <= amount; value += 5) {
        if (rewardCoinsText) rewardCoinsText->text = std::to_string(value);
        const Chest* shown = ChestAt(StoredChestNumber());
        if (rewardCoinsImage && shown && static_cast<std::size_t>(m_rewardArryOrder) < shown->rewards.size())
            rewardCoinsImage->picture =
                shown->rewards[static_cast<std::size_t>(m_rewardArryOrder)].rewardNameString;
        co_await engine::WaitSeconds(0.00001);
        PlayCoinsSound();
    }
    // The position moves on before claims are let in again, so the next one starts at the
    // following reward. After the last reward it equals the list's size, which still counts as
    // bought and keeps the claim button up for the closing claim.
    SetClaimPosition(m_rewardArryOrder + 1);
    m_counting = false;
    if (engine::ParticleEffect* particles = OpenChestParticles.get())
        particles->sceneObject().SetActive(false);
    if (engine::Button* claim = claimRewardButton.get()) claim->interactable = true;
}

void ChestUI::PlayCoinsSound() {
    if (_Vantor::SoundManager* sounds = _Vantor::SoundManager::Instance()) sounds->PlaySound(sounds->coin);
}

void ChestUI::OpenRewardUI() {
    if (auto* menu = mainMenu.get()) menu->OpenChestPage();
}

// Only changes the page: the claim position stays, so a chest left halfway still waits.
void ChestUI::CloseRewardUI() {
    if (auto* menu = mainMenu.get()) menu->ShowShopMenu();
}

// OpenChest has two overloads, so the cast is needed to pick the public one that takes just the
// number.
const engine::reflect::Register<ChestUI> ChestUI::s_registration =
    engine::reflect::Register<ChestUI>("ChestUI")
        .Field("chest", &ChestUI::chest)
        .Field("rewardCoinsText", &ChestUI::rewardCoinsText)
        .Field("rewardCoinsImage", &ChestUI::rewardCoinsImage)
        .Field("openChestImage", &ChestUI::openChestImage)
        .Field("closeChestImage", &ChestUI::closeChestImage)
        .Field("chestImageAnimation", &ChestUI::chestImageAnimation)
        .Field("rewardTextAnimation", &ChestUI::rewardTextAnimation)
        .Field("rewardDisplay", &ChestUI::rewardDisplay)
        .Field("OpenChestParticles", &ChestUI::OpenChestParticles)
        .Field("mainMenu", &ChestUI::mainMenu)
        .Field("claimRewardButton", &ChestUI::claimRewardButton)
        .Field("chestOffers", &ChestUI::chestOffers)
        .Operation("PurchaseChestButtonClick", &ChestUI::PurchaseChestButtonClick)
        .Operation("OpenChest", static_cast<void (ChestUI::*)(int)>(&ChestUI::OpenChest))
        .Operation("ClaimNextReward", &ChestUI::ClaimNextReward)
        .Operation("OpenRewardUI", &ChestUI::OpenRewardUI)
        .Operation("CloseRewardUI", &ChestUI::CloseRewardUI);
