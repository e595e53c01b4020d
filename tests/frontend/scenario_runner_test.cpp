// The scenario runner over a headless game: object paths, operations by name, settings, the wall clock,
// the seed, log expectations and the messages of failed expectations.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <sstream>

#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "frontend/scenario/ScenarioRunner.h"
#include "tests/frontend/ScriptFixture.h"
#include "tests/support/EngineFixture.h"

namespace frontend::scenario {
namespace {

// A component whose operations record what they were given.
class Probe : public engine::Component {
public:
    // The fields are public so that tests can read the result of a script directly, without going
    // through the runner they are testing.
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    engine::Ref<engine::Object> target;

    void Bump() { ++count; }
    void SetCount(int value) { count = value; }
    void SetSpeed(float value) { speed = value; }
    void SetFlag(bool value) { flag = value; }
    void SetLabel(std::string value) { label = std::move(value); }
    void SetTarget(engine::SceneObject* value) { target = value; }
    // The exception's text turns up in the log line that the runner writes for the failed
    // operation.
    void Explode() { throw std::runtime_error("boom"); }
    // Asks the application to quit from inside an operation, so a script can end the game in the
    // middle of its own run.
    void Quit() { engine::Engine::Current().app().Quit(); }
};

// Runs while the program's static objects are set up, so the type is known before a test starts a
// game. Only count and label are registered as fields. The other three can be changed by a script
// through their operations alone.
const auto probeRegistration = engine::reflect::Register<Probe>("ScenarioTest::Probe")
                                   .Field("count", &Probe::count)
                                   .Field("label", &Probe::label)
                                   .Operation("Bump", &Probe::Bump)
                                   .Operation("SetCount", &Probe::SetCount)
                                   .Operation("SetSpeed", &Probe::SetSpeed)
                                   .Operation("SetFlag", &Probe::SetFlag)
                                   .Operation("SetLabel", &Probe::SetLabel)
                                   .Operation("SetTarget", &Probe::SetTarget)
                                   .Operation("Explode", &Probe::Explode)
                                   .Operation("Quit", &Probe::Quit);

class ScenarioRunnerTest : public testing_support::ScriptTest {
protected:
    // The test framework makes a new fixture for each test, so each begins with its own game in a
    // new Probe scene. The builder is passed on and not called here, because the scene is built
    // again when a script loads it or restarts.
    ScenarioRunnerTest() { StartIn("Probe", BuildProbeScene); }

    static void BuildProbeScene(engine::Scene& scene) {
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        // CreateChild returns the new child, so the chain goes down one level per call and the
        // component ends up on /Canvas/Menu/Play.
        canvas.CreateChild("Menu").CreateChild("Play").AddComponent<Probe>();
        // Two children with one name, so that /Canvas/Twin names two objects and cannot be
        // resolved.
        canvas.CreateChild("Twin");
        canvas.CreateChild("Twin");
        // The second argument makes the object inactive. Inner is active itself but sits under an
        // inactive parent, which is the case that tells an object's own state from its effective
        // one.
        engine::SceneObject& hidden = scene.CreateObject("Hidden", false);
        hidden.CreateChild("Inner");
    }

    // Looks the component up on each call, since a restart or scene load puts a new object in
    // place of the old one. There is no null check, so it may be called only while the Probe scene
    // is active.
    Probe& probe() {
        return *m_game->engine().scenes().active().Find("/Canvas/Menu/Play")->GetComponent<Probe>();
    }
};

TEST_F(ScenarioRunnerTest, PathsNameOneObjectOrSayWhatIsWrong) {
    // The leading slash is optional, and "expect active" asks for the effective state: Inner
    // counts as inactive because its parent is.
    EXPECT_EQ(Run("expect active /Canvas/Menu/Play true\nexpect active Canvas/Menu true\n"
                  "expect active /Hidden false\nexpect active /Hidden/Inner false"),
              "");
    // Where the path cannot be resolved, the message repeats the whole command and then the
    // reason. Where the object is found but its state differs, as in the last two checks, the
    // expected value moves behind the colon.
    EXPECT_EQ(Run("expect active /Canvas/Twin true"),
              "t.scn:1: expect active /Canvas/Twin true: object path '/Canvas/Twin' is ambiguous: 2 objects "
              "have that path");
    // The message names the deepest object that was found, here /Canvas/Menu, and the child
    // missing below it.
    EXPECT_EQ(
        Run("expect active /Canvas/Menu/Stop true"),
        "t.scn:1: expect active /Canvas/Menu/Stop true: no object at '/Canvas/Menu/Stop': '/Canvas/Menu' "
        "has no child 'Stop'");
    EXPECT_EQ(
        Run("expect active /Nowhere true"),
        "t.scn:1: expect active /Nowhere true: no object at '/Nowhere': no top-level object 'Nowhere' in "
        "scene 'Probe' or among the surviving objects");
    EXPECT_EQ(Run("dump /Canvas//Menu"),
              "t.scn:1: dump /Canvas//Menu: object path '/Canvas//Menu' has an empty name in it");
    EXPECT_EQ(Run("expect active /Hidden/Inner true"),
              "t.scn:1: expect active /Hidden/Inner: expected true, found false");
    // The remark in brackets appears because Hidden itself is switched off. Inner, inactive only
    // through its parent, gets none.
    EXPECT_EQ(Run("expect active /Hidden true"),
              "t.scn:1: expect active /Hidden: expected true, found false (the object itself is inactive)");
}

TEST_F(ScenarioRunnerTest, SurvivingObjectsAreFoundAndClashWithSceneObjectsOfTheSamePath) {
    auto& scenes = m_game->engine().scenes();
    engine::SceneObject& keeper = scenes.active().CreateObject("Keeper");
    scenes.KeepAcrossScenes(keeper);
    // Loading the scene again would drop an ordinary object made by hand. Keeper is still found
    // because it was moved to the surviving ones.
    EXPECT_EQ(Run("scene Probe\nexpect active /Keeper true"), "");
    // The new Canvas joins the survivors while the scene keeps its own, so one path now leads to
    // an object in each place.
    scenes.KeepAcrossScenes(scenes.active().CreateObject("Canvas"));
    EXPECT_NE(Run("expect active /Canvas true").find("'/Canvas' is ambiguous"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, CallPassesEachKindOfArgument) {
    EXPECT_EQ(Run("call /Canvas/Menu/Play ScenarioTest::Probe.Bump\n"
                  "call /Canvas/Menu/Play ScenarioTest::Probe.Bump\n"
                  "call /Canvas/Menu/Play ScenarioTest::Probe.SetSpeed -2.5\n"
                  "call /Canvas/Menu/Play ScenarioTest::Probe.SetFlag true\n"
                  "call /Canvas/Menu/Play ScenarioTest::Probe.SetLabel \"two words\"\n"
                  "call /Canvas/Menu/Play ScenarioTest::Probe.SetTarget /Hidden/Inner"),
              "");
    // Two Bump calls in one script give 2, so a repeated operation runs each time.
    EXPECT_EQ(probe().count, 2);
    EXPECT_FLOAT_EQ(probe().speed, -2.5f);
    EXPECT_TRUE(probe().flag);
    EXPECT_EQ(probe().label, "two words");
    // The path argument reaches the operation as the object itself, although that object is
    // inactive through its parent.
    EXPECT_EQ(probe().target.get(), m_game->engine().scenes().active().Find("/Hidden/Inner"));
    // The bare word null is passed as a null pointer and not looked up as a path, which clears the
    // target set before.
    EXPECT_EQ(Run("call /Canvas/Menu/Play ScenarioTest::Probe.SetTarget null"), "");
    EXPECT_EQ(probe().target.get(), nullptr);
    EXPECT_EQ(Run("call /Canvas/Menu/Play ScenarioTest::Probe.SetCount 7"), "");
    EXPECT_EQ(probe().count, 7);
}

TEST_F(ScenarioRunnerTest, CallErrorsNameWhatDoesNotFit) {
    const std::string call = "call /Canvas/Menu/Play ";
    struct Case {
        std::string line;
        std::string message;
    };
    // The argument has to fit the parameter's type exactly. 1.5 is not cut down to 1, 4000000000
    // is above the largest int of 2147483647, and 1 does not stand for true. A missing argument is
    // reported as an empty one.
    const Case cases[] = {
        {call + "ScenarioTest::Probe.SetCount 1.5", "ScenarioTest::Probe.SetCount takes int, not \"1.5\""},
        {call + "ScenarioTest::Probe.SetCount 4000000000", "takes int, not \"4000000000\""},
        {call + "ScenarioTest::Probe.SetFlag 1", "takes bool, not \"1\""},
        {call + "ScenarioTest::Probe.SetCount", "takes int, not \"\""},
        {call + "ScenarioTest::Probe.Bump 3", "takes none, not \"3\""},
        {call + "ScenarioTest::Probe.Fly", "ScenarioTest::Probe has no operation Fly"},
        {call + "Nobody::Probe.Bump", "unknown component type Nobody::Probe"},
        {"call /Canvas ScenarioTest::Probe.Bump", "/Canvas has no component ScenarioTest::Probe"},
        {call + "ScenarioTest::Probe.SetTarget /Missing", "no object at /Missing"},
    };
    for (const Case& c : cases) {
        const std::string error = Run(c.line);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // error begins with the script's name and line.
        EXPECT_EQ(error.rfind("t.scn:1: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // No refused call got as far as the component: neither SetCount nor the Bump with a surplus
    // argument changed the count.
    EXPECT_EQ(probe().count, 0);
}

TEST_F(ScenarioRunnerTest, FieldsAreWrittenAndCheckedByName) {
    // Ends in the dot, so each command below only adds a field name and a value.
    const std::string play = "/Canvas/Menu/Play ScenarioTest::Probe.";
    EXPECT_EQ(Run("set " + play + "count 41\nset " + play + "label \"hello there\"\nexpect field " + play +
                  "count 41\nexpect field " + play + "label \"hello there\""),
              "");
    EXPECT_EQ(probe().count, 41);
    EXPECT_EQ(Run("expect field " + play + "count 40"),
              "t.scn:1: expect field /Canvas/Menu/Play ScenarioTest::Probe.count: expected 40, found 41");
    // A value that does not convert is an error and leaves the field alone, which the check for 41
    // at the end confirms.
    EXPECT_NE(Run("set " + play + "count many").find("t.scn:1: set " + play + "count many: "),
              std::string::npos);
    EXPECT_NE(Run("expect field " + play + "weight 1").find("has no field \"weight\""), std::string::npos);
    EXPECT_EQ(probe().count, 41);
}

TEST_F(ScenarioRunnerTest, AnOperationThatThrowsIsLoggedAndTheScriptGoesOn) {
    // The exception does not leave the runner. It becomes a log line, and the next command of the
    // same script still runs and finds that line.
    EXPECT_EQ(Run("call /Canvas/Menu/Play ScenarioTest::Probe.Explode\n"
                  "expect log \"ScenarioTest::Probe.Explode on '/Canvas/Menu/Play' failed: boom\""),
              "");
}

TEST_F(ScenarioRunnerTest, SettingsAreWrittenCheckedAndSurviveARestart) {
    // "expect setting" names no type: the text is compared according to the type the value was
    // stored with.
    EXPECT_EQ(Run("setting coins int 12\nsetting volume float 0.5\nsetting who string \"a b\"\n"
                  "expect setting coins 12\nexpect setting volume 0.5\nexpect setting who \"a b\""),
              "");
    EXPECT_EQ(Run("expect setting coins 13"), "t.scn:1: expect setting coins: expected 13, found 12 (int)");
    // A text that is no number simply fails to match the stored integer. It gives the usual
    // expected and found message, not a parse error.
    EXPECT_EQ(Run("expect setting coins twelve"),
              "t.scn:1: expect setting coins: expected twelve, found 12 (int)");
    EXPECT_EQ(Run("expect setting volume 0.6"),
              "t.scn:1: expect setting volume: expected 0.6, found 0.5 (float)");
    EXPECT_EQ(Run("expect setting who ab"),
              "t.scn:1: expect setting who: expected ab, found \"a b\" (string)");
    // A missing key is reported as such and does not count as 0.
    EXPECT_EQ(Run("expect setting missing 0"), "t.scn:1: expect setting missing: expected 0, found no value");

    // Nothing is set again after the restart, so both values must have come through it.
    EXPECT_EQ(Run("restart\nexpect setting coins 12\nexpect setting who \"a b\""), "");
    EXPECT_TRUE(std::filesystem::exists(m_folder.path() / "settings.json"));
}

TEST_F(ScenarioRunnerTest, ATextThatIsNotUtf8IsKeptReadablyAcrossARestart) {
    // Found by fuzzing the runner: the settings write at quit used to throw and end the program.
    EXPECT_EQ(Run("setting name string \"Re\x9d Dragon\"\nrestart"), "");
    // A lone 0x9d byte is not valid UTF-8. It comes back as the three bytes EF BF BD, the
    // replacement character U+FFFD, and the text around it is unchanged.
    EXPECT_EQ(m_game->engine().settings().GetString("name"), "Re\xef\xbf\xbd Dragon");
}

TEST_F(ScenarioRunnerTest, RestartStartsAgainFromTheFirstScene) {
    // StateTour is the active scene when the restart comes, so ending up in Probe shows that the
    // start scene is used and not the last one.
    EXPECT_EQ(Run("scene StateTour\nframes 5\nrestart\nexpect scene Probe"), "");
    // The frame counter starts from 0 again: the 5 frames run before the restart are not counted.
    EXPECT_EQ(m_game->engine().time().frameCount(), 0u);
}

TEST_F(ScenarioRunnerTest, AfterAQuitFramesStopUntilARestart) {
    // The game quits after 2 frames, so neither the 5 frames nor the second that follow are run.
    // The commands themselves still succeed, and the log tells why nothing moved.
    EXPECT_EQ(Run("frames 2\ncall /Canvas/Menu/Play ScenarioTest::Probe.Quit\nframes 5\nseconds 1\n"
                  "expect log \"[SCRIPT] The game quit at frame 2\""),
              "");
    EXPECT_EQ(m_game->engine().time().frameCount(), 2u);
    EXPECT_EQ(Run("restart\nframes 3"), "");
    // Counted from the restart: 3, and not 5 with the frames before the quit.
    EXPECT_EQ(m_game->engine().time().frameCount(), 3u);
}

TEST_F(ScenarioRunnerTest, SceneLoadsByNameAndReportsMissingOnes) {
    EXPECT_EQ(Run("scene StateTour\nexpect scene StateTour\nexpect active /GameManager true"), "");
    EXPECT_EQ(Run("scene Atlantis"),
              "t.scn:1: scene 'Atlantis' could not be loaded: Scene 'Atlantis' does not exist");
    // The failed load left StateTour active. State carries over from one Run to the next within a
    // test, since all of them drive the same game.
    EXPECT_EQ(Run("expect scene Probe"), "t.scn:1: expect scene: expected Probe, found StateTour");
}

TEST_F(ScenarioRunnerTest, FramesAndSecondsUseTheFixedFrameTime) {
    EXPECT_EQ(Run("frames 3\nseconds 1"), "");
    // 3 frames and then one second at 60 frames per second make 63, however long the test really
    // takes.
    EXPECT_EQ(m_game->engine().time().frameCount(), 63u);
    EXPECT_NEAR(m_game->engine().time().unscaledTime(), 63.0 / 60.0, 1e-6);
    // Zero seconds is a valid length and runs no frame.
    EXPECT_EQ(Run("seconds 0"), "");
    EXPECT_EQ(m_game->engine().time().frameCount(), 63u);
}

TEST_F(ScenarioRunnerTest, ClockMovesByDurationsAndToInstantsAndKeepsAcrossRestarts) {
    using namespace std::chrono;
    // Goes through m_game on each call, so it also reads the right application after a restart.
    auto now = [&] { return m_game->engine().app().Now(); };
    const auto before = now();
    EXPECT_EQ(Run("clock +6h"), "");
    // A shift starts from the running time, which may move on between the two readings, hence the
    // margin of 5 seconds.
    EXPECT_NEAR(duration<double>(now() - before).count(), 6 * 3600.0, 5.0);
    EXPECT_EQ(Run("clock 2027-01-01T00:00:00Z\nclock +1d\nclock -30m"), "");
    // 1798761600 is the start of 2027 in UTC. A day more and 30 minutes less gives 1798846200,
    // which is 23:30 on January 1. Once set to an instant the clock reads exactly that, so
    // equality can be checked.
    const auto expected = system_clock::time_point(seconds(1798761600 + 86400 - 1800));
    EXPECT_EQ(now(), expected);
    EXPECT_EQ(Run("restart"), "");
    EXPECT_EQ(now(), expected);
}

TEST_F(ScenarioRunnerTest, TheClockStaysInsideTheYearsItCanHold) {
    // Found by fuzzing: a clock set far ahead overflowed the system clock's nanoseconds.
    EXPECT_EQ(Run("clock 2199-06-01\nclock +1000d"),
              "t.scn:2: clock: the wall clock would leave the years 1970 to 2199");
    EXPECT_EQ(Run("clock 1970-01-02\nclock -2d"),
              "t.scn:2: clock: the wall clock would leave the years 1970 to 2199");
    // The refused step changed nothing. The clock still stands at January 2, 1970, which is 86400
    // seconds after the start of that year.
    EXPECT_EQ(m_game->engine().app().Now(),
              engine::AppServices::Clock::time_point(std::chrono::seconds(86400)));
}

TEST_F(ScenarioRunnerTest, SeedMakesTheRandomSourceRepeatAndCarriesIntoRestarts) {
    EXPECT_EQ(Run("seed 99"), "");
    // The first draw after seeding is the reference value. The later comparisons must also be
    // first draws, since each draw moves the source on.
    const int first = engine::Random::Global().Range(0, 1'000'000);
    EXPECT_EQ(Run("seed 99"), "");
    EXPECT_EQ(engine::Random::Global().Range(0, 1'000'000), first);
    // No seed command follows the restart, so the same first number means that the runner's seed
    // was applied to the new run.
    EXPECT_EQ(Run("restart"), "");
    EXPECT_EQ(engine::Random::Global().Range(0, 1'000'000), first);
}

TEST_F(ScenarioRunnerTest, LogExpectationsLookAfterThePreviousMatch) {
    engine::log::Info("[GAME] one");
    engine::log::Info("[GAME] two");
    // A match moves the starting point behind the matched line, so "one" is no longer found. A
    // passed no-log does not move it, otherwise "two" would be missed.
    EXPECT_EQ(Run("expect log \"[GAME] one\"\nexpect no-log \"[GAME] one\"\nexpect log \"[GAME] two\""), "");
    // The starting point outlives the single Run: "two" was matched in the script before, so no
    // lines are left.
    EXPECT_EQ(Run("expect log \"[GAME] two\""),
              "t.scn:1: expect log \"[GAME] two\": expected a line containing it, found no log lines");
    engine::log::Warning("something else");
    // Only lines after the last match are counted, so the message speaks of 1 other line and not
    // of 3.
    EXPECT_EQ(Run("expect log \"[GAME]\""),
              "t.scn:1: expect log \"[GAME]\": expected a line containing it, found 1 other line, the last "
              "\"something else\"");
    engine::log::Error("[GAME] broken");
    EXPECT_EQ(Run("expect no-log \"broken\""),
              "t.scn:1: expect no-log \"broken\": expected no such line, found \"[GAME] broken\"");
}

// A long run that logs every frame keeps only the newest lines; what an `expect log` has matched is
// forgotten at once.
TEST_F(ScenarioRunnerTest, TheCapturedLogHasABoundedMemory) {
    // About a thousand lines stay below the limit, so the oldest one can still be matched after
    // all the filler.
    engine::log::Info("[GAME] first");
    for (int i = 0; i < 1000; ++i)
        engine::log::Info("[GAME] filler");
    engine::log::Info("[GAME] marker");
    EXPECT_EQ(Run("expect log \"[GAME] first\"\nexpect log \"[GAME] marker\""), "");
    for (int i = 0; i < 30'000; ++i)
        engine::log::Info(fmt::format("[GAME] line {}", i));
    // The newest lines are all there, however many came.
    EXPECT_EQ(Run("expect log \"[GAME] line 29999\""), "");
    // The match before forgot all that was logged until then, so the numbering starts over with an
    // empty log. Of these 30000 lines the newest 20000 are kept, numbers 10000 to 29999.
    for (int i = 0; i < 30'000; ++i)
        engine::log::Info(fmt::format("[GAME] line {}", i));
    EXPECT_EQ(
        Run("expect log \"[GAME] line 0\""),
        "t.scn:1: expect log \"[GAME] line 0\": expected a line containing it, found 20000 other lines, the "
        "last \"[GAME] line 29999\" (the 10000 oldest lines since the last match were not kept)");
    engine::log::Info("[GAME] after");
    // Matching goes on normally after lines have been dropped.
    EXPECT_EQ(Run("expect log \"[GAME] after\""), "");
}

TEST_F(ScenarioRunnerTest, DumpPrintsTheTreeOrOneObject) {
    EXPECT_EQ(Run("dump /Hidden"), "");
    const std::string one = m_out.str();
    EXPECT_EQ(one.rfind("/Hidden active=false ", 0), 0u) << one;
    // The dump shows an object's own state: Inner is active=true here, although "expect active"
    // calls it false because of its parent.
    EXPECT_NE(one.find("\n  /Hidden/Inner active=true "), std::string::npos) << one;
    EXPECT_EQ(one.find("/Canvas"), std::string::npos) << one;
    // The output collects over several runs. It is emptied so that the next dump begins at
    // position 0, where the check looks for it.
    m_out.str("");
    EXPECT_EQ(Run("dump"), "");
    const std::string all = m_out.str();
    EXPECT_EQ(all.rfind("scene Probe\n/Canvas active=true", 0), 0u) << all;
    // Each level is indented by two blanks: Play, two levels down, has four, and its component has
    // six.
    EXPECT_NE(all.find("\n    /Canvas/Menu/Play active=true"), std::string::npos) << all;
    EXPECT_NE(all.find("\n      ScenarioTest::Probe enabled=true\n"), std::string::npos) << all;
    EXPECT_NE(all.find("scene Surviving\n"), std::string::npos) << all;
}

TEST_F(ScenarioRunnerTest, KeysLastOneFrameAndPointerEventsReachTheInput) {
    const engine::Input& input = m_game->engine().input();
    // Without down or up the key is pressed for one frame and let go in the next by itself. The
    // state changes with the frame, so each event is followed by one before it is checked.
    EXPECT_EQ(Run("key Escape\nframes 1"), "");
    EXPECT_TRUE(input.KeyWentDown("Escape"));
    EXPECT_EQ(Run("frames 1"), "");
    EXPECT_FALSE(input.KeyHeld("Escape"));
    EXPECT_TRUE(input.KeyWentUp("Escape"));
    // A key put down stays held over frames until it is let up.
    EXPECT_EQ(Run("key W down\nframes 3"), "");
    EXPECT_TRUE(input.KeyHeld("W"));
    // Going down is reported for the first frame only. After three frames the key is merely held.
    EXPECT_FALSE(input.KeyWentDown("W"));
    EXPECT_EQ(Run("key W up\nframes 1"), "");
    EXPECT_FALSE(input.KeyHeld("W"));
    EXPECT_TRUE(input.KeyWentUp("W"));

    EXPECT_EQ(Run("pointer down 10 20\nframes 1"), "");
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20));
    EXPECT_EQ(Run("pointer move 30 25.5\nframes 1\npointer up 30 25.5\nframes 1"), "");
    EXPECT_TRUE(input.pointerWentUp());
    // 25.5 has an exact float value, so the position can be compared without a margin.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(30, 25.5));
}

TEST_F(ScenarioRunnerTest, ClickAndExpectTextWorkOnWidgets) {
    EXPECT_EQ(Run("scene StateTour\nexpect text /Canvas/Status \"Prepare\""), "");
    EXPECT_EQ(Run("expect text /Canvas/Status \"Playing\""),
              "t.scn:1: expect text /Canvas/Status: expected \"Playing\", found \"Prepare\"");
    // The object exists but carries no label, which is an error of its own and not a comparison
    // with an empty text.
    EXPECT_EQ(Run("expect text /Canvas \"x\""), "t.scn:1: expect text /Canvas: '/Canvas' has no text label");
    // A click no player could make does nothing, and the log says why.
    EXPECT_EQ(
        Run("click /Tour\nexpect log \"[SCRIPT] click /Tour: nothing happens: '/Tour' is on no canvas\""),
        "");
    // A path that leads nowhere is an error, unlike the click on an existing object that no
    // pointer could reach.
    EXPECT_NE(Run("click /Canvas/Nope").find("no object at '/Canvas/Nope'"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, AFailedExpectStopsTheScript) {
    EXPECT_EQ(Run("setting a int 1\nexpect setting a 2\nsetting a int 3"),
              "t.scn:2: expect setting a: expected 2, found 1 (int)");
    // The line before the failed one keeps its effect and the line after it did not run, so the
    // value is 1 and neither undone nor 3.
    EXPECT_EQ(m_game->engine().settings().GetInt("a"), 1);
}

}  // namespace
}  // namespace frontend::scenario
