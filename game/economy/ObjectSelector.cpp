/*
 * Drives a roster panel for browsing dragons, unlocking them, upgrading them and choosing one to
 * play. The index m_i marks the browsed dragon; the browse methods hide the old model, move the
 * index, show the new model and call Initialize, which fills the panel from that entry. Purchases
 * compare the price with the profile's wallet, store the result, take the price and refill the
 * panel. The chosen index, the unlock marks and the rarity are kept in the settings store.
 */
#include "game/economy/ObjectSelector.h"

#include <fmt/format.h>
#include <string>

#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "game/data/GameManager.h"
#include "game/economy/ModelWindowQuestion.h"
#include "game/economy/Rarity.h"
#include "game/menu/ModelWindowScripts.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace {

engine::SettingsStore& Store() {
    return engine::Engine::Current().settings();
}

// These three helpers accept an unset Ref, so a scene may leave out labels, objects or bars.
void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}
void SetBar(const engine::Ref<engine::Slider>& bar, float value) {
    if (engine::Slider* s = bar.get()) s->SetValue(value);
}

}  // namespace

// Despite the word in the key, a nonzero value means unlocked: with ObjectName "Dragon", index 2
// is kept under "LockedDragon2". The key holds the position in Object, so reordering the list
// moves stored unlocks to other dragons.
std::string ObjectSelector::UnlockKey(int index) const {
    return "Locked" + ObjectName + std::to_string(index);
}

// Null for an empty roster or an index out of range; callers test it. The pointer goes into Object
// and holds as long as the list is not resized.
ObjectToSelect* ObjectSelector::Browsed() {
    if (m_i < 0 || static_cast<std::size_t>(m_i) >= Object.size()) return nullptr;
    return &Object[static_cast<std::size_t>(m_i)];
}

void ObjectSelector::ShowModel(int index, bool shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= Object.size()) return;
    SetShown(Object[static_cast<std::size_t>(index)].ObjectToSelectInGame, shown);
}

void ObjectSelector::FirstActivation() {
    engine::Component::FirstActivation();
    if (Object.empty()) {
        engine::log::Error("[UI] The roster '{}' has no dragons", sceneObject().path());
        return;
    }
    // Browsing starts at the chosen dragon, so the panel describes the model on the stage.
    const int chosen = Store().GetInt(ObjectName, 0);
    // A stored choice may lie past the end of a shorter roster: 5 with four dragons falls back to
    // 0.
    m_i = chosen >= 0 && static_cast<std::size_t>(chosen) < Object.size() ? chosen : 0;
    ShowModel(m_i, true);
    // The first dragon is free. The mark must be in the store before Initialize reads it to pick
    // the buttons.
    Store().SetInt(UnlockKey(0), 1);
    // Done for the whole roster here, as the browse methods do not call it.
    for (ObjectToSelect& dragon : Object)
        if (ObjectUpgrades* stats = dragon.UpgradeStats.get()) stats->ReadStoredUpgrades();
    Initialize();
}

// Must run after each change of m_i, of an unlock mark or of the stats, since the panel does not
// follow them by itself.
void ObjectSelector::Initialize() {
    ObjectToSelect* dragon = Browsed();
    if (!dragon) return;
    SelectRoyality();
    ObjectUpgrades* stats = dragon->UpgradeStats.get();
    if (stats) stats->InitalizedStats();
    SetText(UnlockPlayerText, std::to_string(dragon->ObjectUnlockPrice));
    if (stats) {
        SetBar(healthSlider, stats->health);
        SetBar(attackSlider, stats->attack);
        SetBar(damageSlider, stats->damage);
        SetBar(defenseSlider, stats->defense);
        SetBar(magicDefenseSlider, stats->magicDefense);
    }
    SetText(ObjectNameText, dragon->ObjectNames);
    SetText(ObjectInfoText, dragon->ObjectInfo);
    SetText(ObjectRuleText, dragon->ObjecatRule);
    if (stats) SetText(UpgradePriceText, "Upgrade  " + std::to_string(stats->upgradePrice));
    if (engine::Image* icon = objectIcon.get()) icon->picture = dragon->ObjectIcon;
    if (engine::Image* currency = unlockCurrencyImage.get())
        currency->picture = dragon->UnlockByCoins ? coinsSprite : gemSprite;
    if (stats) SetText(totalDamageText, fmt::format("{}", stats->damage));
    // Comes after the price text, which it replaces with "FULL" once FullyUpgraded is set.
    CheckMaxUpgrade();

    // A key that was never stored reads as 0, so a dragon is locked until paid for. Play and
    // upgrade take turns with the unlock button and its price.
    const bool unlocked = Store().GetInt(UnlockKey(m_i), 0) != 0;
    SetShown(PlayBtn, unlocked);
    SetShown(UpgradeBtn, unlocked);
    SetShown(UnlockPlayerBtn, !unlocked);
    if (engine::Text* price = UnlockPlayerText.get()) price->sceneObject().SetActive(!unlocked);
}

void ObjectSelector::CheckMaxUpgrade() {
    ObjectToSelect* dragon = Browsed();
    ObjectUpgrades* stats = dragon ? dragon->UpgradeStats.get() : nullptr;
    if (stats && stats->FullyUpgraded) SetText(UpgradePriceText, "FULL");
}

void ObjectSelector::SelectRoyality() {
    ObjectToSelect* dragon = Browsed();
    if (!dragon) return;
    const std::optional<int> rarity = economy::RarityOf(dragon->ObjecatRule);
    // A rule text without a known rarity leaves the stored value and the ability objects as they
    // are.
    if (!rarity) return;
    Store().SetInt("Royality", *rarity);
    SetShown(meleeAbility, true);
    // The abilities build up: rarity 0 shows melee, 1 adds fireball, 2 and above adds firebreath.
    SetShown(fireballAbility, *rarity >= 1);
    SetShown(firebreathAbility, *rarity >= 2);
}

void ObjectSelector::ShowNextObject() {
    if (Object.empty()) return;
    ShowModel(m_i, false);
    // Wraps at the end: with four dragons, 3 + 1 reaches the size and gives 0. The old model is
    // hidden first, while m_i still points to it.
    m_i = m_i + 1 >= static_cast<int>(Object.size()) ? 0 : m_i + 1;
    ShowModel(m_i, true);
    Initialize();
}

void ObjectSelector::ShowPreviousObject() {
    if (Object.empty()) return;
    ShowModel(m_i, false);
    // Wraps at the start: 0 - 1 is below zero, so four dragons give index 3.
    m_i = m_i - 1 < 0 ? static_cast<int>(Object.size()) - 1 : m_i - 1;
    ShowModel(m_i, true);
    Initialize();
}

void ObjectSelector::SelectButton(int ObjectIndex) {
    if (ObjectIndex < 0 || static_cast<std::size_t>(ObjectIndex) >= Object.size()) {
        engine::log::Warning("[UI] The roster '{}' has no dragon {}", sceneObject().path(), ObjectIndex);
        return;
    }
    // Hides each model, so the result does not depend on which one was showing.
    for (int index = 0; index < static_cast<int>(Object.size()); ++index)
        ShowModel(index, false);
    ShowModel(ObjectIndex, true);
    m_i = ObjectIndex;
    Initialize();
}

void ObjectSelector::SelectPlayerToPlay() {
    ObjectToSelect* dragon = Browsed();
    if (!dragon) return;
    // The key is the bare ObjectName, which FirstActivation reads back to start browsing at this
    // dragon.
    Store().SetInt(ObjectName, m_i);
    Store().SetInt("weaponsUnlocked", dragon->weaponsUnlocked);
    SelectRoyality();
}

void ObjectSelector::UnlockPlayer() {
    ObjectToSelect* dragon = Browsed();
    auto* profile = TowerDefense::Game::GameManager::instance();
    if (!dragon || !profile) return;
    // One flag picks the currency for the test and for the payment, so the wallet read here is the
    // one written below.
    const std::int32_t wallet = dragon->UnlockByCoins ? profile->coinsCurrency() : profile->gemsCurrency();
    // A balance equal to the price is enough: 500 against 500 unlocks and leaves 0.
    if (wallet < dragon->ObjectUnlockPrice) {
        NotEnoughCoins();
        return;
    }
    Store().SetInt(UnlockKey(m_i), 1);
    if (dragon->UnlockByCoins)
        profile->SetCoinsCurrency(wallet - dragon->ObjectUnlockPrice);
    else
        profile->SetGemsCurrency(wallet - dragon->ObjectUnlockPrice);
    // Refilled before the event, so listeners find the panel with the play and upgrade buttons on.
    Initialize();
    OnObjectUnlock.Invoke();
    engine::events::Note("OnObjectUnlock");
}

void ObjectSelector::UpGradeObject() {
    Upgrade();
    ObjectToSelect* dragon = Browsed();
    if (ObjectUpgrades* stats = dragon ? dragon->UpgradeStats.get() : nullptr)
        engine::log::Info(stats->FullyUpgraded ? "True" : "False");
}

void ObjectSelector::Upgrade() {
    ObjectToSelect* dragon = Browsed();
    ObjectUpgrades* stats = dragon ? dragon->UpgradeStats.get() : nullptr;
    auto* profile = TowerDefense::Game::GameManager::instance();
    if (!stats || !profile) return;
    // Tested before the price, so a finished dragon costs nothing and gets its own message, even
    // with an empty wallet.
    if (stats->FullyUpgraded) {
        FullyUpgraded();
        return;
    }
    // Copied before OnUpgrade, so the payment is the price that was tested, even if the upgrade
    // sets a new one. Upgrades are paid in coins, also for a dragon unlocked with gems.
    const std::int32_t price = stats->upgradePrice;
    if (profile->coinsCurrency() < price) {
        NotEnoughCoins();
        return;
    }
    stats->OnUpgrade();
    stats->StoreUpgrades();
    profile->SetCoinsCurrency(profile->coinsCurrency() - price);
    Initialize();
    OnObjectUpgrade.Invoke();
    engine::events::Note("OnObjectUpgrade");
}

void ObjectSelector::NotEnoughCoins() {
    auto* menu = mainMenu.get();
    economy::AskInModelWindow(
        menu, modelWindow.get(),
        {"Warning", "You do not have Enough Gold to purchase this item.", "Shop", "Back"},
        [ref = mainMenu] { economy::ShowShop(ref.get()); }, economy::JustClose, "Roster");
}

void ObjectSelector::FullyUpgraded() {
    economy::AskInModelWindow(mainMenu.get(), modelWindow.get(),
                              {"Attention", "You have fully Upgraded this item", "Ok", "Back"},
                              economy::JustClose, economy::JustClose, "Roster");
}

namespace {
// Defined above the class's registration, and so set up first, as the Object field there holds a
// list of these records.
const auto recordRegistration = engine::reflect::Register<ObjectToSelect>("ObjectToSelect")
                                    .Field("ObjectToSelectInGame", &ObjectToSelect::ObjectToSelectInGame)
                                    .Field("ObjectNames", &ObjectToSelect::ObjectNames)
                                    .Field("UnlockByCoins", &ObjectToSelect::UnlockByCoins)
                                    .Field("ObjectUnlockPrice", &ObjectToSelect::ObjectUnlockPrice)
                                    .Field("UpgradeStats", &ObjectToSelect::UpgradeStats)
                                    .Field("ObjectInfo", &ObjectToSelect::ObjectInfo)
                                    .Field("ObjecatRule", &ObjectToSelect::ObjecatRule)
                                    .Field("ObjectIcon", &ObjectToSelect::ObjectIcon)
                                    .Field("weaponsUnlocked", &ObjectToSelect::weaponsUnlocked);
}  // namespace

const engine::reflect::Register<ObjectSelector> ObjectSelector::s_registration =
    engine::reflect::Register<ObjectSelector>("ObjectSelector")
        .Field("Object", &ObjectSelector::Object)
        .Field("UnlockPlayerBtn", &ObjectSelector::UnlockPlayerBtn)
        .Field("PlayBtn", &ObjectSelector::PlayBtn)
        .Field("UpgradeBtn", &ObjectSelector::UpgradeBtn)
        .Field("UnlockPlayerText", &ObjectSelector::UnlockPlayerText)
        .Field("UpgradePriceText", &ObjectSelector::UpgradePriceText)
        .Field("ObjectNameText", &ObjectSelector::ObjectNameText)
        .Field("ObjectInfoText", &ObjectSelector::ObjectInfoText)
        .Field("ObjectRuleText", &ObjectSelector::ObjectRuleText)
        .Field("totalDamageText", &ObjectSelector::totalDamageText)
        .Field("objectIcon", &ObjectSelector::objectIcon)
        .Field("unlockCurrencyImage", &ObjectSelector::unlockCurrencyImage)
        .Field("coinsSprite", &ObjectSelector::coinsSprite)
        .Field("gemSprite", &ObjectSelector::gemSprite)
        .Field("healthSlider", &ObjectSelector::healthSlider)
        .Field("attackSlider", &ObjectSelector::attackSlider)
        .Field("damageSlider", &ObjectSelector::damageSlider)
        .Field("defenseSlider", &ObjectSelector::defenseSlider)
        .Field("magicDefenseSlider", &ObjectSelector::magicDefenseSlider)
        .Field("meleeAbility", &ObjectSelector::meleeAbility)
        .Field("fireballAbility", &ObjectSelector::fireballAbility)
        .Field("firebreathAbility", &ObjectSelector::firebreathAbility)
        .Field("ObjectName", &ObjectSelector::ObjectName)
        .Field("mainMenu", &ObjectSelector::mainMenu)
        .Field("modelWindow", &ObjectSelector::modelWindow)
        .Field("OnObjectUnlock", &ObjectSelector::OnObjectUnlock)
        .Field("OnObjectUpgrade", &ObjectSelector::OnObjectUpgrade)
        .Operation("ShowNextObject", &ObjectSelector::ShowNextObject)
        .Operation("ShowPreviousObject", &ObjectSelector::ShowPreviousObject)
        .Operation("SelectButton", &ObjectSelector::SelectButton)
        .Operation("UnlockPlayer", &ObjectSelector::UnlockPlayer)
        .Operation("UpGradeObject", &ObjectSelector::UpGradeObject)
        .Operation("SelectPlayerToPlay", &ObjectSelector::SelectPlayerToPlay)
        .Operation("SelectRoyality", &ObjectSelector::SelectRoyality);
