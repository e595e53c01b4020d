// Fields and operations of live components by name with values as text, as the scenario runner uses them.
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/content/Dump.h"
#include "engine/content/FieldText.h"
#include "tests/engine/content/ContentProbes.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::content;
using probes::Counter;
using probes::Probe;

// Each test starts from a scene named Text with two branches: /Holder carries the Probe whose
// fields are read and written, and /Menu/Play carries the Counter that reference fields and
// operations aim at. Keeping them on separate objects means a path must really be resolved across
// the scene, and gives /Holder a component type it lacks.
class FieldTextTest : public testing_support::EngineTest {
protected:
    FieldTextTest() {
        probes::RegisterProbes();
        // The callback fills the four pointers while it builds the scene. The scene hands the
        // objects out by reference, so the pointers here only observe and must not be used once
        // that scene is gone.
        LoadScene("Text", [this](Scene& s) {
            holder = &s.CreateObject("Holder");
            probe = &holder->AddComponent<Probe>();
            SceneObject& menu = s.CreateObject("Menu");
            target = &menu.CreateChild("Play");
            counter = &target->AddComponent<Counter>();
        });
    }
    SceneObject* holder = nullptr;
    SceneObject* target = nullptr;
    Probe* probe = nullptr;
    Counter* counter = nullptr;
};

TEST_F(FieldTextTest, FieldsReadAndWriteAsText) {
    struct Case {
        const char* field;
        const char* text;
        const char* read;
    };
    // The rows run in order on one Probe, so a row may rely on an earlier one: rewards.0.coins can
    // be written only because the row before it gave rewards an element. Move it up and there is
    // no element 0 to reach.
    const Case cases[] = {
        {"number", "60", "60"},
        {"speed", "0.1", "0.1"},
        {"flag", "true", "true"},
        {"label", "Start game", "\"Start game\""},
        {"label", "\"quoted\"", "\"quoted\""},
        {"label", "42", "\"42\""},
        {"mood", "Angry", "\"Angry\""},
        {"mood", "4", "\"Angry\""},
        {"v3", "[1, 2.5, 3]", "[1.0,2.5,3.0]"},
        {"tint", "#00FF00", "[0.0,1.0,0.0,1.0]"},
        {"rewards", "[{\"coins\": 2}]", "[{\"coins\":2,\"label\":\"\"}]"},
        {"rewards.0.coins", "7", "7"},
        {"best.label", "gold", "\"gold\""},
        {"friendObject", "/Menu/Play", "\"/Menu/Play\""},
        {"counter", "/Menu/Play", "\"/Menu/Play\""},
        {"anyComponent", "{\"ref\": \"/Menu/Play\", \"component\": \"Probes::Counter\"}", "\"/Menu/Play\""},
        {"friendObject", "null", "null"},
    };
    // Each text goes in, comes back out as JSON and is then matched against the live field. The
    // two forms may differ: 42 written to label reads back with quotes, yet the unquoted 42 still
    // matches.
    for (const Case& c : cases) {
        SetFieldText(*holder, "Probes::Probe", c.field, c.text);
        EXPECT_EQ(GetFieldText(*holder, "Probes::Probe", c.field), c.read) << c.field << " " << c.text;
        std::string found;
        EXPECT_TRUE(FieldMatches(*holder, "Probes::Probe", c.field, c.text, &found))
            << c.field << " " << found;
    }
    // Looks at the members directly, since reading and matching could agree with each other and
    // both be wrong. The 7 replaced the 2 set through the whole list.
    EXPECT_EQ(probe->rewards[0].coins, 7);
    EXPECT_EQ(probe->counter.get(), counter);
}

TEST_F(FieldTextTest, MatchingComparesInTheFieldsOwnForm) {
    probe->speed = 0.3f;
    probe->mood = probes::Mood::Angry;
    probe->v3 = {1, 2, 3};
    probe->friendObject = target;
    std::string found;
    // 0.30000001 and 0.3 round to the same float, so they match; compared as text or as doubles
    // they would not.
    EXPECT_TRUE(FieldMatches(*holder, "Probes::Probe", "speed", "0.30000001"));
    EXPECT_FALSE(FieldMatches(*holder, "Probes::Probe", "speed", "0.31", &found));
    EXPECT_EQ(found, "0.3");
    EXPECT_TRUE(FieldMatches(*holder, "Probes::Probe", "mood", "4")) << "an enum by value";
    EXPECT_TRUE(FieldMatches(*holder, "Probes::Probe", "v3", "[1, 2, 3]"));
    EXPECT_FALSE(FieldMatches(*holder, "Probes::Probe", "mood", "Sleepy"));
    EXPECT_TRUE(FieldMatches(*holder, "Probes::Probe", "friendObject", "/Menu/Play"));
    EXPECT_FALSE(FieldMatches(*holder, "Probes::Probe", "friendObject", "/Holder"));
    EXPECT_EQ(probe->speed, 0.3f) << "matching leaves the field as it was";
    EXPECT_EQ(probe->friendObject.get(), target);
}

TEST_F(FieldTextTest, BadNamesAndValuesThrowNamingWhatIsWrong) {
    probe->number = 3;
    struct Case {
        const char* type;
        const char* field;
        const char* text;
        const char* message;
    };
    // The first two messages concern the type and the component, so they name no field. The later
    // ones begin with object path, type and field path. Writing to rewards.3.coins fails because a
    // write doesn't grow the list.
    const Case cases[] = {
        {"Probes::Nothing", "number", "1", "unknown component type Probes::Nothing"},
        {"Probes::Counter", "count", "1", "/Holder has no component Probes::Counter"},
        {"Probes::Probe", "nmber", "1", "/Holder Probes::Probe.nmber: Probes::Probe has no field \"nmber\""},
        {"Probes::Probe", "number", "sixty",
         "/Holder Probes::Probe.number: expected a whole number, found \"sixty\""},
        {"Probes::Probe", "rewards.3.coins", "1", "/Holder Probes::Probe.rewards.3.coins: no element 3"},
        {"Probes::Probe", "friendObject", "/Menu/Nope",
         "/Holder Probes::Probe.friendObject: no object at /Menu/Nope"},
        {"Probes::Probe", "counter", "/Holder",
         "/Holder Probes::Probe.counter: /Holder has no Probes::Counter"},
    };
    for (const Case& c : cases) {
        try {
            SetFieldText(*holder, c.type, c.field, c.text);
            ADD_FAILURE() << c.field << " " << c.text;
        } catch (const ArgumentError& e) {
            // The whole message is compared, so rewording an error in the engine means changing
            // this table too.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(probe->number, 3) << "a failed write leaves the field alone";
}

TEST_F(FieldTextTest, OperationsAreCalledByNameWithATextArgument) {
    // An operation without a parameter takes empty text; the "1" given to Bump further down is
    // refused.
    CallOperation(*target, "Probes::Counter", "Bump", "");
    CallOperation(*target, "Probes::Counter", "Add", "41");
    CallOperation(*target, "Probes::Counter", "Scale", "2.5");
    CallOperation(*target, "Probes::Counter", "Say", "hello there");
    CallOperation(*target, "Probes::Counter", "Pick", "/Holder");
    // Bump takes count from 0 to 1 and Add brings it to 42.
    EXPECT_EQ(counter->count, 42);
    EXPECT_FLOAT_EQ(counter->step, 2.5f);
    EXPECT_EQ(counter->lastWord, "hello there");
    EXPECT_EQ(counter->lastObject.get(), holder);
    CallOperation(*target, "Probes::Counter", "Pick", "null");
    EXPECT_TRUE(counter->lastObject.empty());

    EXPECT_THROW(CallOperation(*target, "Probes::Counter", "Add", "many"), ArgumentError);
    EXPECT_THROW(CallOperation(*target, "Probes::Counter", "Bump", "1"), ArgumentError);
    EXPECT_THROW(CallOperation(*target, "Probes::Counter", "Explode", ""), ArgumentError);
    EXPECT_THROW(CallOperation(*target, "Probes::Counter", "Pick", "/Nowhere"), ArgumentError);
    // Still 42, so the refused Add and Bump calls changed nothing before they threw.
    EXPECT_EQ(counter->count, 42);

    EXPECT_EQ(SplitMember("TowerDefense::Level::LevelManager.levelTime"),
              (std::pair<std::string, std::string>{"TowerDefense::Level::LevelManager", "levelTime"}));
    // The split is at the first dot: the type keeps its colons, and the later dots stay in the
    // field path.
    EXPECT_EQ(SplitMember("Probes::Probe.rewards.0.coins").second, "rewards.0.coins");
    EXPECT_THROW(SplitMember("Probes::Probe"), ArgumentError);
}

TEST_F(FieldTextTest, DumpShowsEveryObjectComponentAndField) {
    probe->label = "x";
    // An inactive object must still appear in the dump, marked active=false.
    target->SetActive(false);
    const std::string dump = DumpScene(scene());
    EXPECT_NE(dump.find("scene Text\n/Holder active=true tag=\"Untagged\" layer=0 position=[0.0,0.0,0.0]"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("  Probes::Probe enabled=true\n    flag = false\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    label = \"x\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  /Menu/Play active=false"), std::string::npos) << dump;
    // Indentation follows depth: a root's component has two spaces and its fields four, while for
    // a child such as /Menu/Play they have four and six.
    EXPECT_NE(dump.find("    Probes::Counter enabled=true\n      count = 0\n"), std::string::npos) << dump;
    // The 18 characters are exactly "/Menu/Play active=", so dumping a single object starts with
    // its full path, with no scene line or indentation before it.
    EXPECT_EQ(DumpObject(*target).substr(0, 18), "/Menu/Play active=");
}

}  // namespace
