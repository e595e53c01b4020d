// The HUD's base health label and wave counter.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defence/hud/build/CurrencyUI.h"
#include "game/defence/hud/status/PlayerBaseHealth.h"
#include "game/defence/hud/status/WaveUI.h"
#include "tests/game/defence/hud/DefenceHudFixture.h"

namespace {

using TowerDefense::UI::HUD::CurrencyUI;
using TowerDefense::UI::HUD::PlayerBaseHealth;
using TowerDefense::UI::HUD::WaveUI;

// Checks the health, wave and currency labels against a level that is really running. The
// constructor's `hud` function adds the three displays to a scene; tests then damage bases, start
// waves or change the currency and read the texts back by object path. One test runs the same
// function in a scene with no level, where the labels must stay blank.
class StatusDisplaysTest : public defence_hud_test::DefenceHudTest {
protected:
    StatusDisplaysTest() {
        hud = [](engine::Scene& s) {
            engine::SceneObject& health = s.CreateObject("BaseHealth");
            health.AddComponent<PlayerBaseHealth>().display = &health.AddComponent<engine::Text>();
            // Built inactive so that the text and the fill image are in place before the counter
            // wakes.
            engine::SceneObject& waves = s.CreateObject("Waves", false);
            waves.AddComponent<engine::Canvas>();
            auto& ui = waves.AddComponent<WaveUI>();
            ui.display = &waves.CreateChild("Count").AddComponent<engine::Text>();
            ui.waveFillImage = &waves.CreateChild("Fill").AddComponent<engine::Image>();
            waves.SetActive(true);
            engine::SceneObject& currency = s.CreateObject("Currency");
            currency.AddComponent<CurrencyUI>().display = &currency.AddComponent<engine::Text>();
        };
    }
    std::string Text(const std::string& path) {
        return scene().Find(path)->GetComponent<engine::Text>()->text;
    }
    bool WavesShown() { return scene().Find("Waves")->GetComponent<engine::Canvas>()->enabled(); }
    float Fill() { return scene().Find("Waves/Fill")->GetComponent<engine::Image>()->fillAmount; }
};

TEST_F(StatusDisplaysTest, TheBaseHealthLabelShowsTheSumOfEveryBaseAfterEachHit) {
    Play("Level1");
    EXPECT_EQ(Text("BaseHealth"), "100");
    // Two bases of 50 make 100; 100 - 24.5 = 75.5, and the hit of 10 on the other base leaves
    // 65.5.
    base(0).TakeDamage(24.5f, {}, nullptr);
    EXPECT_EQ(Text("BaseHealth"), "75.5");
    base(1).TakeDamage(10, {}, nullptr);
    EXPECT_EQ(Text("BaseHealth"), "65.5");
}

TEST_F(StatusDisplaysTest, TheWaveCounterAppearsWithTheFirstWaveAndCountsTheWavesStarted) {
    // Set before Play, which builds the level with that many waves.
    waveCount = 5;
    Play("Level1");
    EXPECT_FALSE(WavesShown());
    level().BuildingCompleted();
    EXPECT_TRUE(WavesShown());
    EXPECT_EQ(Text("Waves/Count"), "1/5");
    // A wave ends with its second spawn, two seconds in.
    RunSeconds(1.5);
    // The fill goes by spawns: one of two is 0.5, whereas the share of time would be 1.5 / 2 =
    // 0.75.
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    // 2.5 seconds in all, past the two-second end of the first wave, so the second is counted.
    RunSeconds(1);
    EXPECT_EQ(Text("Waves/Count"), "2/5");
}

TEST_F(StatusDisplaysTest, TheCurrencyLabelIsThePlainBalanceAfterEveryChange) {
    Play("Level1");
    EXPECT_EQ(Text("Currency"), "100");
    // 100 - 101 = -1: a balance below zero is printed with its sign and is not clamped.
    level().currency()->AddCurrency(-101);
    EXPECT_EQ(Text("Currency"), "-1");
    // A purchase that cannot be paid is refused and leaves the label as it was.
    level().currency()->TryPurchase(5);
    EXPECT_EQ(Text("Currency"), "-1");
}

TEST_F(StatusDisplaysTest, WithoutALevelManagerTheLabelsKeepTheirTextsAndTheCurrencyLabelSaysWhy) {
    // Loads the displays directly instead of through Play, so no level manager exists.
    LoadScene("Empty", [this](engine::Scene& s) { hud(s); });
    RunFrames(1);
    EXPECT_TRUE(logs.Contains("[UI] No level manager to get currency from"));
    EXPECT_EQ(Text("Currency"), "");
    EXPECT_EQ(Text("BaseHealth"), "");
}

}  // namespace
