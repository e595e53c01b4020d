// The tab bar and the small widgets: tab colours and panels, the "Home" resting state, the interval
// particle player, the rotator, the moving panel, the exit button, the address opener and the animation
// player by name.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/level/GameManager.h"
#include "game/menu/AppWidgets.h"
#include "game/menu/EffectWidgets.h"
#include "game/menu/MovingCanvas.h"
#include "game/menu/TabGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

// Tries out the tab bar and the small menu widgets in tiny scenes built in code. Each scene is
// filled inside a LoadScene callback, after which a test calls the widget's handler directly or
// moves the clock and frames forward, and reads the result from the scene or the engine services.
// The tab tests share one bar built by their fixture, with an event list that keeps the order of
// selections. The three tab colours differ from each other, so reading a background is enough to
// tell a tab's state.
constexpr engine::Color kHover{0, 0, 1, 1};
constexpr engine::Color kClick{0, 1, 0, 1};
constexpr engine::Color kDefault{0.5f, 0.5f, 0.5f, 1};

class TabGroupTest : public testing_support::EngineTest {
protected:
    // A bar of four tabs (Home, Dragons, Shop, Options) switching four panels.
    TabGroupTest() {
        LoadScene("Tabs", [this](engine::Scene& s) {
            auto& bar = s.CreateObject("Bar");
            auto& group = bar.AddComponent<TabGroup>();
            group.hover = kHover;
            group.click = kClick;
            group.defaut = kDefault;
            // Tabs and panels are added in the same pass, so entry i of objectsToSwap belongs to
            // the i-th tab. The panels are created inactive, so one found active was switched on
            // by the group.
            for (const char* name : {"Home", "Dragons", "Shop", "Options"}) {
                auto& tab = bar.CreateChild(name).AddComponent<TabButton>();
                tab.tabGroup = &group;
                tab.background = &tab.sceneObject().AddComponent<engine::Image>();
                tab.onTabSelected.AddHandler(this,
                                             [this, name] { events.push_back(std::string("+") + name); });
                tab.onTabDeselected.AddHandler(this,
                                               [this, name] { events.push_back(std::string("-") + name); });
                group.objectsToSwap.emplace_back(&s.CreateObject(std::string(name) + "Panel", false));
            }
        });
        // The tests begin after this frame, with Home already selected. That first selection
        // leaves no "+Home" in the events, which is why the lists expected below begin with
        // "-Home".
        RunFrames(1);
    }
    TabGroup& group() { return *scene().Find("Bar")->GetComponent<TabGroup>(); }
    TabButton& tab(const char* name) {
        return *scene().Find(std::string("Bar/") + name)->GetComponent<TabButton>();
    }
    engine::Color Colour(const char* name) { return tab(name).background->color; }
    // Gives one digit per panel in bar order, so "0010" means that only the Shop panel is active.
    std::string ActivePanels() {
        std::string active;
        for (const auto& panel : group().objectsToSwap)
            active += panel->activeSelf() ? '1' : '0';
        return active;
    }
    // Holds "+name" for a selection and "-name" for a deselection, in the order the handlers ran.
    std::vector<std::string> events;
    engine::PointerEvent pointer;
};

TEST_F(TabGroupTest, StartsOnTheHomeTabWithItsPanel) {
    EXPECT_EQ(group().tabButtons.size(), 4u);
    EXPECT_EQ(group().selectedTab.get(), &tab("Home"));
    EXPECT_EQ(Colour("Home"), kClick);
    EXPECT_EQ(Colour("Shop"), kDefault);
    EXPECT_EQ(ActivePanels(), "1000");
}

TEST_F(TabGroupTest, HoverColoursOnlyAnotherTabAndLeavesTheSelectedOne) {
    // Entering the selected tab must leave its click colour alone; only the unselected Shop takes
    // the hover colour and drops back to the default on exit.
    tab("Home").OnPointerEnter(pointer);
    EXPECT_EQ(Colour("Home"), kClick);
    tab("Shop").OnPointerEnter(pointer);
    EXPECT_EQ(Colour("Shop"), kHover);
    EXPECT_EQ(Colour("Dragons"), kDefault);
    tab("Shop").OnPointerExit(pointer);
    EXPECT_EQ(Colour("Shop"), kDefault);
    EXPECT_TRUE(logs.Contains("Entrou"));
    EXPECT_TRUE(logs.Contains("Saiu"));
}

TEST_F(TabGroupTest, SelectingTheThirdTabShowsPanelTwoOnlyAndRunsTheEvents) {
    tab("Shop").OnPointerClick(pointer);
    EXPECT_EQ(ActivePanels(), "0010");
    EXPECT_EQ(Colour("Shop"), kClick);
    EXPECT_EQ(Colour("Home"), kDefault);
    // The old tab is told before the new one.
    EXPECT_EQ(events, (std::vector<std::string>{"-Home", "+Shop"}));
    EXPECT_TRUE(logs.Contains("Clicou"));
}

TEST_F(TabGroupTest, AfterExitTheNextSelectionReturnsToHome) {
    // Exit() only marks the group; the next click acts on the mark. Options is first selected as
    // usual, giving "0001" and its events, then the selection goes to Home, whose panel is
    // switched on without hiding the last one, giving "1001". That return adds no events, and the
    // mark is cleared.
    group().Exit();
    tab("Options").OnPointerClick(pointer);
    EXPECT_EQ(events, (std::vector<std::string>{"-Home", "+Options"}));
    EXPECT_EQ(group().selectedTab.get(), &tab("Home"));
    EXPECT_EQ(Colour("Home"), kClick);
    EXPECT_EQ(Colour("Options"), kDefault);
    EXPECT_EQ(ActivePanels(), "1001") << "panel 0 is shown, the others are left as they are";
    EXPECT_FALSE(group().exit);
}

class SmallWidgetsTest : public testing_support::EngineTest {};

TEST_F(SmallWidgetsTest, TheIntervalPlayerReplaysByTheWallClockAlsoWhilePaused) {
    // Gives the clock a known starting time, well away from its zero point.
    engine().app().SetNow(engine::AppServices::Clock::time_point{} + std::chrono::hours(1000));
    LoadScene("Fx", [](engine::Scene& s) {
        auto& object = s.CreateObject("Sparkle");
        auto& player = object.AddComponent<TowerDefense::UI::IntervalParticleSystemPlayer>();
        player.particleSystemToPlay = &object.AddComponent<engine::ParticleEffect>();
        player.interval = 2;
    });
    RunFrames(1);
    // Stops scaled game time, so the replays below can come only from the application clock.
    engine().time().SetTimeScale(0);
    const auto& effect = *scene().Find("Sparkle")->GetComponent<engine::ParticleEffect>();
    for (int second = 1; second <= 6; ++second) {
        engine().app().AdvanceClock(std::chrono::seconds(1));
        RunFrames(1);
        // Integer division gives the replays due at an interval of 2 s: after seconds 1 to 6 the
        // counts are 0, 1, 1, 2, 2, 3.
        EXPECT_EQ(effect.playCount(), second / 2) << "after " << second << " s";
    }
}

TEST_F(SmallWidgetsTest, TheRotatorTurnsAFixedStepPerFrame) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        LoadScene("Spin", [](engine::Scene& s) {
            s.CreateObject("Coin").AddComponent<TowerDefense::UI::Rotator>().rotationSpeed = {0, 1, 0};
        });
        RunSeconds(0.5, 1.0f / static_cast<float>(fps));
        // One degree is added per frame whatever the frame length, so half a second gives 30
        // frames and 30 degrees at 60 fps, but 15 at 30 fps.
        EXPECT_NEAR(scene().Find("Coin")->transform().localEulerAngles().y, fps * 0.5f, 0.01f);
    }
}

TEST_F(SmallWidgetsTest, TheMovingPanelFollowsThePositionAndStaysOnScreen) {
    LoadScene("Move", [](engine::Scene& s) {
        auto& object = s.CreateObject("Confirm");
        object.AddComponent<engine::Canvas>();
        auto& moving = object.AddComponent<TowerDefense::UI::MovingCanvas>();
        auto& panel = object.CreateChild("Panel").AddComponent<engine::ScreenRect>();
        panel.size = {200, 100};
        moving.content = &panel;
        moving.offset = {10, 20};
    });
    auto& moving = *scene().Find("Confirm")->GetComponent<TowerDefense::UI::MovingCanvas>();
    // The canvas starts disabled and has to be switched on by a call.
    EXPECT_FALSE(moving.canvasEnabled());
    moving.SetCanvasEnabled(true);
    EXPECT_TRUE(moving.canvasEnabled());
    struct Case {
        glm::vec3 position, expected;
    };
    // Screen 1280 x 720; the panel's half size is 100 x 50.
    for (const Case& c : {Case{{500, 300, 4}, {510, 320, 4}}, Case{{0, 0, 0}, {100, 50, 0}},
                          Case{{1200, 700, 1}, {1180, 670, 1}}}) {
        // The offset is added first, then the centre is kept half a panel away from the edges. 0 +
        // 10 is raised to 100, while 1200 + 10 = 1210 is lowered to 1280 - 100 = 1180 and 700 + 20
        // = 720 to 670. The depth passes through unchanged.
        moving.TryMove(c.position);
        EXPECT_EQ(moving.transform().position(), c.expected);
    }
    // On a screen twice as large, pixels are half as many canvas units.
    engine().input().SetScreenSize({2560, 1440});
    moving.TryMove({500, 300, 0});
    // The offset counts in pixels and is added before the scaling: (500 + 10) / 2 = 255 and (300 +
    // 20) / 2 = 160.
    EXPECT_EQ(moving.transform().localPosition(), glm::vec3(255, 160, 0));
}

TEST_F(SmallWidgetsTest, TheExitButtonHidesDuringALevelAndQuitsWhenClicked) {
    LoadScene("Exit", [](engine::Scene& s) {
        s.CreateObject("Game").AddComponent<_Vantor::GameManager>();
        s.CreateObject("MenuExit").AddComponent<TowerDefense::UI::ExitButton>();
    });
    engine::SceneObject& menuExit = *scene().Find("MenuExit");
    EXPECT_TRUE(menuExit.activeSelf());
    _Vantor::GameManager::Instance()->StartGame();
    RunFrames(1);
    ASSERT_EQ(_Vantor::GameManager::Instance()->gameState(), _Vantor::GameState::Playing);
    // The button decides when it is added: this one appears while the state is Playing and is
    // inactive at once, with no frame run, whereas the one added before the game began was active.
    engine::SceneObject& levelExit = scene().CreateObject("LevelExit");
    levelExit.AddComponent<TowerDefense::UI::ExitButton>();
    EXPECT_FALSE(levelExit.activeSelf());
    // A button that already exists still asks the application to quit when clicked during play.
    menuExit.GetComponent<TowerDefense::UI::ExitButton>()->OnPointerClick({});
    EXPECT_TRUE(engine().app().quitRequested());
}

TEST_F(SmallWidgetsTest, TheAddressOpenerAndTheAnimationByName) {
    LoadScene("Misc", [](engine::Scene& s) {
        auto& object = s.CreateObject("Misc");
        object.AddComponent<TowerDefense::UI::UrlOpen>();
        auto& player = object.AddComponent<engine::AnimationPlayer>();
        player.clips = {{"Wave", 1.0f, false}};
        // With automatic play off, the clip can be running at the end only because it was asked
        // for by name.
        player.playAutomatically = false;
        object.AddComponent<TowerDefense::UI::PlayAnimation>();
    });
    RunFrames(1);
    engine::SceneObject& object = *scene().Find("Misc");
    object.GetComponent<TowerDefense::UI::UrlOpen>()->OpenUrl("https://example.org/help");
    // The whole list is compared, so the address must be passed on unchanged and exactly once.
    EXPECT_EQ(engine().app().openedAddresses(), std::vector<std::string>{"https://example.org/help"});
    object.GetComponent<TowerDefense::UI::PlayAnimation>()->Play("Wave");
    EXPECT_TRUE(object.GetComponent<engine::AnimationPlayer>()->IsPlaying("Wave"));
}

}  // namespace
