// Chests: buying with gems after confirmation, and claiming the rewards one at a time with the counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/economy/ChestUI.h"
#include "game/economy/ModelWindowQuestion.h"
#include "tests/game/economy/MenuFixture.h"

namespace {

// A purchase runs from the shop button through the message window's accept button, which takes the
// gems and opens the chest page; ClaimNextReward then pays the rewards in list order while a
// counter runs up frame by frame. A claim has an effect only when a chest has been bought and the
// previous counter has ended. The tests follow this through the wallet, the page on top of the
// menu and the chest number and claim position kept in the settings.
class ChestTest : public testing_support::MenuTest {
protected:
    void SetUp() override {
        offer->SetName("Golden");
        offer->priceToPurchaseChest = 50;
        // Order decides what is paid: the first entry goes to coins and the second to gems, while
        // the icon name only picks the picture.
        offer->rewards = {{"coins-icon", 300}, {"gems-icon", 15}, {"spin-icon", 12}};
        LoadMenu([this](engine::Scene& s, engine::SceneObject& root) {
            const auto child = [&s](const char* name, engine::SceneObject& parent) -> engine::SceneObject& {
                engine::SceneObject& object = s.CreateObject(name);
                object.SetParent(&parent, false);
                return object;
            };
            engine::SceneObject& page = child("ChestPage", root);
            chestPage = &page.AddComponent<Core::UI::SimpleMainMenuPage>();
            menu->chestPage = chestPage;
            ui = &page.AddComponent<ChestUI>();
            ui->chest = {offer.get()};
            ui->mainMenu = menu;
            ui->rewardDisplay = &child("RewardDisplay", page);
            ui->rewardCoinsText = &child("Count", *ui->rewardDisplay).AddComponent<engine::Text>();
            ui->rewardCoinsImage = &child("Icon", *ui->rewardDisplay).AddComponent<engine::Image>();
            ui->openChestImage = &child("Open", page).AddComponent<engine::Image>();
            ui->closeChestImage = &child("Closed", page).AddComponent<engine::Image>();
            ui->claimRewardButton = &child("Claim", page).AddComponent<engine::Button>();
        });
        profile().SetCoinsCurrency(0);
        profile().SetGemsCurrency(0);
    }
    // Buys the chest with just enough gems, through the confirmation.
    void Buy() {
        // This overwrites the gem balance instead of adding to it, so a purchase at the price of
        // 50 leaves zero.
        profile().SetGemsCurrency(offer->priceToPurchaseChest);
        ui->PurchaseChestButtonClick(0);
        accept->onClick.Invoke();
    }
    // Claims the next reward and runs frames until its counter ends; the texts the counter showed.
    std::vector<std::string> ClaimAndCount() {
        std::vector<std::string> shown;
        ui->ClaimNextReward();
        // The claim button is not interactable while the counter runs, so its return marks the
        // end. Each text is noted before the frame runs, which is why a list starts with "0". A
        // claim that starts no counter gives an empty list, and the limit stops a counter that
        // never ends.
        for (int frame = 0; frame < 1000 && !ui->claimRewardButton->interactable; ++frame) {
            shown.push_back(ui->rewardCoinsText->text);
            RunFrames(1);
        }
        return shown;
    }

    // The fixture owns the chest and hands the page a bare pointer, so it is filled in before the
    // menu is built.
    std::unique_ptr<Chest> offer = std::make_unique<Chest>();
    Core::UI::SimpleMainMenuPage* chestPage = nullptr;
    ChestUI* ui = nullptr;
};

TEST_F(ChestTest, BuyingAsksForConfirmationNamingChestAndPrice) {
    ui->PurchaseChestButtonClick(0);
    // The number is stored on the click, before any answer. The default of -1 tells a missing
    // entry from chest 0.
    EXPECT_EQ(engine().settings().GetInt("chestNumber", -1), 0);
    EXPECT_EQ(WindowTexts(),
              "CONFIRMATION | Do you want to Purchase Golden Chest? with 50 Gems? | BUY | Cancel");
    decline->onClick.Invoke();
    EXPECT_EQ(CurrentPage(), startPage);
}

TEST_F(ChestTest, FortyNineGemsAreNotEnoughAndChangeNothing) {
    // One gem below the price. The first accept confirms the purchase and turns the same window
    // into the warning; the second leaves for the shop.
    profile().SetGemsCurrency(49);
    ui->PurchaseChestButtonClick(0);
    accept->onClick.Invoke();
    EXPECT_EQ(WindowTexts(), "WARNING! | You Do Not Have Enough Gems To Purchase Golden | OK | BACK");
    EXPECT_EQ(profile().gemsCurrency(), 49);
    accept->onClick.Invoke();
    EXPECT_EQ(CurrentPage(), shopPage);
}

TEST_F(ChestTest, FiftyGemsOpenTheChestAndLeaveNone) {
    profile().SetGemsCurrency(50);
    ui->PurchaseChestButtonClick(0);
    accept->onClick.Invoke();
    EXPECT_EQ(profile().gemsCurrency(), 0);
    EXPECT_EQ(CurrentPage(), chestPage);
    // The chest page starts with the closed picture and no reward on show; buying alone reveals
    // nothing.
    EXPECT_TRUE(ui->closeChestImage->sceneObject().activeSelf());
    EXPECT_FALSE(ui->openChestImage->sceneObject().activeSelf());
    EXPECT_FALSE(ui->rewardDisplay->activeSelf());
    accept->onClick.Invoke();  // the handler went with the first click
    EXPECT_EQ(profile().gemsCurrency(), 0);
}

TEST_F(ChestTest, RewardsPayByPositionAndCountUpInStepsOfFive) {
    Buy();
    const std::vector<std::string> first = ClaimAndCount();
    EXPECT_EQ(profile().coinsCurrency(), 300);
    // Steps of five from 0 to 300, both ends included: 300 / 5 + 1 = 61 texts.
    ASSERT_EQ(first.size(), 61u);
    EXPECT_EQ(first.front(), "0");
    EXPECT_EQ(first.back(), "300");
    EXPECT_EQ(ui->rewardCoinsImage->picture, "coins-icon");

    EXPECT_EQ(ClaimAndCount(), (std::vector<std::string>{"0", "5", "10", "15"}));
    EXPECT_EQ(profile().gemsCurrency(), 15);

    const std::vector<std::string> third = ClaimAndCount();
    EXPECT_EQ(third.back(), "10");  // a reward of 12 ends on the last multiple of 5
    EXPECT_EQ(ui->rewardCoinsImage->picture, "spin-icon");
    // The third reward touches neither coins nor gems, so both balances stay as the first two
    // claims left them.
    EXPECT_EQ(profile().coinsCurrency(), 300);
    EXPECT_EQ(profile().gemsCurrency(), 15);

    // With all three rewards taken, a fourth claim ends the purchase and returns to the shop.
    ui->ClaimNextReward();
    EXPECT_EQ(CurrentPage(), shopPage);
    EXPECT_FALSE(ui->chestBought());
}

TEST_F(ChestTest, AClaimWhileTheCounterRunsPaysNothingMore) {
    Buy();
    ui->ClaimNextReward();
    // Three frames are far fewer than the 60 steps to 300, so the next claim arrives while the
    // counter is still running. It must neither pay nor move the position on to 2.
    RunFrames(3);
    ui->ClaimNextReward();
    RunFrames(100);
    EXPECT_EQ(profile().coinsCurrency(), 300);
    EXPECT_EQ(ui->rewardArryOrder(), 1);
}

TEST_F(ChestTest, NothingIsPaidForAChestThatWasNotBoughtAndEachPurchasePaysOnce) {
    // Opening the page directly skips the purchase, so the claim is only logged and the claim
    // button is hidden.
    ui->OpenChest(0);
    ui->ClaimNextReward();
    RunFrames(100);
    EXPECT_EQ(profile().coinsCurrency(), 0);
    EXPECT_TRUE(logs.Contains("No bought chest to claim"));
    EXPECT_FALSE(ui->claimRewardButton->sceneObject().activeSelf());

    Buy();
    EXPECT_TRUE(ui->claimRewardButton->sceneObject().activeSelf());
    // Six claims meet three rewards: the fourth closes the purchase and the last two find nothing
    // bought, so the totals are those of one chest.
    for (int claim = 0; claim < 6; ++claim)
        ClaimAndCount();
    EXPECT_EQ(profile().coinsCurrency(), 300);
    EXPECT_EQ(profile().gemsCurrency(), 15);
    EXPECT_FALSE(ui->chestBought());
}

TEST_F(ChestTest, TheClaimPositionOfABoughtChestIsKeptInTheSettings) {
    Buy();
    ClaimAndCount();
    // The stored position is the index of the next reward, so it is 1 after the first claim.
    EXPECT_EQ(engine().settings().GetInt("ChestClaimPosition"), 1);
    // A bought chest still waiting: its shop button opens it instead of taking more gems.
    profile().SetGemsCurrency(500);
    // The balance could pay for another chest, so an unchanged 500 shows that the button reopened
    // the waiting one.
    ui->PurchaseChestButtonClick(0);
    EXPECT_EQ(CurrentPage(), chestPage);
    EXPECT_EQ(profile().gemsCurrency(), 500);
}

TEST_F(ChestTest, ACancelledChestIsNeverBoughtByTheAnswerToALaterQuestion) {
    profile().SetGemsCurrency(500);
    ui->PurchaseChestButtonClick(0);
    decline->onClick.Invoke();
    // Declining must also drop the accept handler, or the next press of accept in this shared
    // window would buy the chest.
    EXPECT_EQ(accept->onClick.handlerCount(), 0u);

    // A later question, answered or replaced, never reaches the cancelled purchase.
    bool answered = false;
    economy::AskInModelWindow(
        menu, window, {"Warning", "?", "Shop", "Back"}, [&answered] { answered = true; }, economy::JustClose,
        "test");
    // Asking again must discard the earlier question's handlers along with its texts.
    ui->PurchaseChestButtonClick(0);  // replaces the question
    decline->onClick.Invoke();
    // The purchase has just been declined, so this press finds no handler: a leftover one would
    // set answered or take 50 of the 500 gems.
    accept->onClick.Invoke();
    EXPECT_FALSE(answered);
    EXPECT_EQ(profile().gemsCurrency(), 500);
    EXPECT_EQ(CurrentPage(), startPage);
}

TEST_F(ChestTest, AnUnknownChestNumberIsLoggedAndIgnored) {
    // The list holds a single chest, so 0 is the only valid number. Any other must stop before the
    // confirmation window opens.
    ui->PurchaseChestButtonClick(4);
    EXPECT_TRUE(logs.Contains("has no chest 4"));
    EXPECT_NE(CurrentPage(), window);
}

}  // namespace
