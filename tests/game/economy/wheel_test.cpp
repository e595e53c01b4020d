// The wheel page: spins spent per turn, the two counter formats, the prizes and the empty-wallet message.
#include <gtest/gtest.h>

#include "game/economy/Demo.h"
#include "tests/game/economy/MenuFixture.h"

namespace {

// Builds a wheel page inside the menu that the base fixture provides and plays turns on it.
// OpenWheel fills the wallet, builds the page and wires Demo to the wheel, button and texts; Turn
// then fixes the landing piece, presses the button and waits for the turn to end. The tests read
// the results from the profile, the page texts and the log, so OpenWheel has to come first in each
// test.
class WheelPageTest : public testing_support::MenuTest {
protected:
    void OpenWheel(int spins) {
        // The wallet is filled before the page is built, so the first counter text already shows
        // this number.
        profile().SetSpinCurrency(spins);
        LoadMenu([this](engine::Scene& s, engine::SceneObject& root) {
            const auto child = [&s](const char* name, engine::SceneObject& parent) -> engine::SceneObject& {
                engine::SceneObject& object = s.CreateObject(name);
                object.SetParent(&parent, false);
                return object;
            };
            engine::SceneObject& page = child("WheelPage", root);
            wheel = &child("Wheel", page).AddComponent<platform::PickerWheel>();
            // Each piece starts with picture, label, amount and chance. The last label differs
            // from "Gold" just by case, which tests that prizes are matched by exact label.
            wheel->wheelPieces = {{"gold", "Gold", 100, 50, 0},
                                  {"gem", "Gems", 5, 30, 0},
                                  {"spin", "Spin", 3, 20, 0},
                                  {"odd", "gold", 7, 0, 0}};
            demo = &page.AddComponent<Demo>();
            demo->pickerWheel = wheel;
            demo->mainMenu = menu;
            demo->uiSpinButton = &child("SpinButton", page).AddComponent<engine::Button>();
            demo->uiSpinButtonText =
                &child("Caption", demo->uiSpinButton->sceneObject()).AddComponent<engine::Text>();
            demo->remainingSpinsText = &child("Spins", page).AddComponent<engine::Text>();
            // The reward page already exists in the menu, so just its parts are added here, under
            // its own object.
            rewardPage->titleText =
                &child("RewardTitle", rewardPage->sceneObject()).AddComponent<engine::Text>();
            rewardPage->rewardText =
                &child("RewardAmount", rewardPage->sceneObject()).AddComponent<engine::Text>();
            rewardPage->rewardImage =
                &child("RewardIcon", rewardPage->sceneObject()).AddComponent<engine::Image>();
            rewardPage->calimRewardButton =
                &child("Claim", rewardPage->sceneObject()).AddComponent<engine::Button>();
        });
    }
    // Presses the spin button with the wheel set to land on `piece`, and lets the turn end.
    void Turn(int piece) {
        // The landing piece is fixed before the press, so the prize does not depend on chance.
        wheel->LandNextOn(piece);
        demo->uiSpinButton->onClick.Invoke();
        // The extra half second lets the end of the spin be handled before the test looks at the
        // results.
        RunSeconds(wheel->spinDuration + 0.5);
    }
    std::string Counter() const { return demo->remainingSpinsText->text; }

    // Both are null until OpenWheel runs; the scene objects own the components.
    platform::PickerWheel* wheel = nullptr;
    Demo* demo = nullptr;
};

TEST_F(WheelPageTest, AFreshPageShowsTwoBlanksAndATurnShowsOne) {
    OpenWheel(5);
    EXPECT_EQ(Counter(), "SPINS:  5");
    // The button is pressed directly instead of through Turn, so the checks below see the page in
    // mid-spin: the spin is already paid for (5 - 1 = 4) and the button is locked.
    demo->uiSpinButton->onClick.Invoke();
    EXPECT_EQ(Counter(), "SPINS: 4");
    EXPECT_EQ(profile().spinCurrency(), 4);
    EXPECT_FALSE(demo->uiSpinButton->interactable);
    EXPECT_EQ(demo->uiSpinButtonText->text, "Spinning");
}

TEST_F(WheelPageTest, TheLastSpinLeavesZeroAndThenTheEmptyWalletMessage) {
    OpenWheel(1);
    Turn(0);
    EXPECT_EQ(Counter(), "SPINS: 0");
    // With an empty wallet the press opens the message window; the checks below make sure that the
    // wallet does not go below zero and that the wheel stays still.
    demo->uiSpinButton->onClick.Invoke();
    EXPECT_EQ(WindowTexts(),
              "0 Spins Left | You do not have any spin left shop and spin the wheel | SHOP | BACK");
    EXPECT_EQ(profile().spinCurrency(), 0);
    EXPECT_FALSE(wheel->isSpinning());
    accept->onClick.Invoke();
    EXPECT_EQ(CurrentPage(), shopPage);
}

TEST_F(WheelPageTest, PrizesPayByLabelAndShowOnTheRewardPage) {
    OpenWheel(4);
    // Both balances start at zero, so the totals below equal the prizes themselves.
    profile().SetCoinsCurrency(0);
    profile().SetGemsCurrency(0);
    Turn(0);
    EXPECT_EQ(profile().coinsCurrency(), 100);
    EXPECT_TRUE(logs.Contains("Gold Rewarded 100"));
    EXPECT_TRUE(logs.Contains(
        " <b>Index:</b> 0           <b>Label:</b> Gold\n <b>Amount:</b> 100      <b>Chance:</b> 50%"));
    EXPECT_EQ(CurrentPage(), rewardPage);
    EXPECT_EQ(rewardPage->titleText->text, "Reward");
    EXPECT_EQ(rewardPage->rewardText->text, "100");
    EXPECT_EQ(rewardPage->rewardImage->picture, "gold");
    EXPECT_TRUE(demo->uiSpinButton->interactable);
    EXPECT_EQ(demo->uiSpinButtonText->text, "Spin");

    // The press calls the button's handlers directly, so a turn can run while the reward page is
    // still the current one.
    Turn(1);
    EXPECT_EQ(profile().gemsCurrency(), 5);
    Turn(3);  // "gold" is not "Gold": shown, not paid
    EXPECT_EQ(rewardPage->rewardText->text, "7");
    EXPECT_EQ(profile().coinsCurrency(), 100);
    // Three turns were paid from four spins, and the unpaid "gold" prize cost its spin like the
    // others.
    EXPECT_EQ(profile().spinCurrency(), 1);
}

TEST_F(WheelPageTest, ASpinPrizeRefillsTheWalletButTheCounterWaitsForTheNextTurn) {
    OpenWheel(1);
    // The turn takes the one spin, the counter shows 0, and the prize then adds 3 to the wallet
    // without rewriting the counter. The next press takes one of those, 3 - 1 = 2, and shows it.
    Turn(2);
    EXPECT_EQ(profile().spinCurrency(), 3);
    EXPECT_EQ(Counter(), "SPINS: 0");
    demo->uiSpinButton->onClick.Invoke();
    EXPECT_EQ(Counter(), "SPINS: 2");
}

TEST_F(WheelPageTest, TheClaimButtonTurnsTheMessageWindowOffOnce) {
    OpenWheel(1);
    Turn(0);
    rewardPage->calimRewardButton->onClick.Invoke();
    EXPECT_FALSE(window->enabled());
    // The click removes its own handler, so a second click on the same button does nothing more.
    EXPECT_EQ(rewardPage->calimRewardButton->onClick.handlerCount(), 0u);
}

}  // namespace
