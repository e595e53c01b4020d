#include "game/economy/ChestUI.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"
#include "game/core/SoundManager.h"
#include "game/economy/ModelWindowQuestion.h"
#include "game/economy/ProfileWallets.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace {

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
    return name.substr(name.find_last_of('/') + 1);
}

}  // namespace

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
}

void ChestUI::PurchaseChestButtonClick(int chestNumber) {
    const Chest* offer = ChestAt(chestNumber);
    if (!offer) return;
    engine::Engine::Current().settings().SetInt(CHEST_NUMBER_KEY, chestNumber);
    economy::AskInModelWindow(
        mainMenu.get(), mainMenu ? mainMenu->modelWindow.get() : nullptr,
        {"CONFIRMATION",
         "Do you want to Purchase " + ChestName(*offer) + " Chest? with " +
             std::to_string(offer->priceToPurchaseChest) + " Gems?",
         "BUY", "Cancel"},
        [self = engine::Ref<ChestUI>(this)] {
            if (ChestUI* ui = self.get()) ui->PurchaseChestConfirmed();
        },
        [menu = mainMenu] {
            if (auto* m = menu.get()) m->Back();
        },
        "ChestUI");
}

void ChestUI::PurchaseChestConfirmed() {
    const int number = StoredChestNumber();
    const Chest* offer = ChestAt(number);
    if (!offer) return;
    if (economy::WalletBalance(economy::Wallet::Gems) < offer->priceToPurchaseChest) {
        const auto toShop = [menu = mainMenu] {
            if (auto* m = menu.get()) m->ShowShopMenu();
        };
        economy::AskInModelWindow(
            mainMenu.get(), mainMenu ? mainMenu->modelWindow.get() : nullptr,
            {"WARNING!", "You Do Not Have Enough Gems To Purchase " + ChestName(*offer), "OK", "BACK"},
            toShop, toShop, "ChestUI");
        return;
    }
    OpenChest(number);
    economy::AddToWallet(economy::Wallet::Gems, -std::int64_t{offer->priceToPurchaseChest}, "ChestUI");
}

void ChestUI::OpenChest(int chestNumber) {
    const Chest* offer = ChestAt(chestNumber);
    if (!offer) return;
    engine::Engine::Current().settings().SetInt(CHEST_NUMBER_KEY, chestNumber);
    if (engine::Image* open = openChestImage.get()) open->picture = offer->openedChestImage;
    if (engine::Image* closed = closeChestImage.get()) closed->picture = offer->closedChestImage;
    SetShown(openChestImage.get(), false);
    SetShown(closeChestImage.get(), true);
    SetShown(rewardDisplay, false);
    if (auto* menu = mainMenu.get()) menu->OpenChestPage();
}

void ChestUI::ClaimNextReward() {
    if (m_counting) return;
    const Chest* offer = ChestAt(StoredChestNumber());
    if (!offer) return;
    const int k = m_rewardArryOrder;
    if (k < 0 || static_cast<std::size_t>(k) >= offer->rewards.size()) {
        if (auto* menu = mainMenu.get()) menu->ShowShopMenu();
        m_rewardArryOrder = 0;
        return;
    }
    const reward& claimed = offer->rewards[static_cast<std::size_t>(k)];
    if (k == 0) economy::AddToWallet(economy::Wallet::Coins, claimed.rewardCredits, "ChestUI");
    if (k == 1) economy::AddToWallet(economy::Wallet::Gems, claimed.rewardCredits, "ChestUI");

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
    for (std::int64_t value = 0; value <= amount; value += 5) {
        if (rewardCoinsText) rewardCoinsText->text = std::to_string(value);
        const Chest* shown = ChestAt(StoredChestNumber());
        if (rewardCoinsImage && shown && static_cast<std::size_t>(m_rewardArryOrder) < shown->rewards.size())
            rewardCoinsImage->picture =
                shown->rewards[static_cast<std::size_t>(m_rewardArryOrder)].rewardNameString;
        co_await engine::WaitSeconds(0.00001);
        PlayCoinsSound();
    }
    ++m_rewardArryOrder;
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

void ChestUI::CloseRewardUI() {
    if (auto* menu = mainMenu.get()) menu->ShowShopMenu();
}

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
        .Operation("PurchaseChestButtonClick", &ChestUI::PurchaseChestButtonClick)
        .Operation("OpenChest", &ChestUI::OpenChest)
        .Operation("ClaimNextReward", &ChestUI::ClaimNextReward)
        .Operation("OpenRewardUI", &ChestUI::OpenRewardUI)
        .Operation("CloseRewardUI", &ChestUI::CloseRewardUI);
