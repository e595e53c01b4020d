// Content files: scenes, templates and assets read from a content folder, references between them,
// writing back, and every kind of bad content giving one clear line.
#include <gtest/gtest.h>

#include "engine/content/ContentFolder.h"
#include "engine/content/ContentWriter.h"
#include "engine/content/Dump.h"
#include "tests/engine/content/ContentProbes.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using engine::content::ContentError;
using engine::content::ContentFolder;
using probes::Chest;
using probes::Counter;
using probes::Probe;
using probes::WriteFile;

// Its upgrade is itself, the shortest possible circle of references between assets.
const char* const kGoldChest =
    R"({"type": "Probes::Chest", "price": 50, "upgrade": {"asset": "chests/Gold"}})";
// The Lid refers back to the root by id, in two fields and in an event call. Those references must
// point into each placed copy and not at the template, which the scene test checks.
const char* const kCrate = R"({
  "name": "Crate", "id": "crate",
  "components": [{"type": "Probes::Counter", "count": 2}],
  "children": [{
    "name": "Lid",
    "components": [{"type": "Probes::Probe", "friendObject": {"ref": "crate"}, "counter": {"ref": "crate"},
                    "chest": {"asset": "chests/Gold"},
                    "fired": [{"target": "crate", "component": "Probes::Counter", "op": "Add", "arg": 3}]}]
  }]
})";
// "Everything" comes before the objects with the ids "late" and "placed" that it refers to, so
// references cannot be resolved until the whole file has been read. The last entry places a copy
// of the Crate and sets count to 9 over the template's 2.
const char* const kMain = R"({"objects": [
  {"name": "Hub", "id": "hub", "tag": "Respawn", "layer": 3, "position": [1, 2, 3], "rotation": [0, 80, 0],
   "scale": [2, 2, 2],
   "components": [
     {"type": "Probes::Counter"}
   ]},
  {"name": "Everything",
   "components": [{
     "type": "Probes::Probe", "enabled": false,
     "flag": true, "number": -7, "small": 300, "precise": 0.125, "speed": 0.1, "label": "hello",
     "mood": "Angry", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "turn": [0, 80, 0],
     "tint": "#FF800080", "numbers": [3, 1, 2],
     "rewards": [{"coins": 5, "label": "five"}, {"coins": 9}], "best": {"label": "top"},
     "friendObject": {"ref": "hub"}, "counter": {"ref": "hub"},
     "anyComponent": {"ref": "late", "component": "Probes::Counter"},
     "chest": {"asset": "chests/Gold"}, "prefab": {"template": "Crate"},
     "others": [{"ref": "hub"}, null, {"ref": "late"}, {"ref": "placed", "child": "Lid"}],
     "fired": [{"target": "hub", "component": "Probes::Counter", "op": "Say", "arg": "hi"},
               {"target": "hub", "component": "Probes::Counter", "op": "Pick", "arg": {"ref": "late"}}],
     "counted": [{"target": "hub", "component": "Probes::Counter", "op": "Add", "passEventArgument": true}]
   }],
   "children": [{"name": "Late", "id": "late", "active": false,
                 "components": [{"type": "Probes::Counter", "count": 11}]}]},
  {"template": "Crate", "name": "PlacedCrate", "id": "placed", "position": [5, 0, 0],
   "components": [{"type": "Probes::Counter", "count": 9, "lastObject": {"ref": "hub"}}]}
]})";

class ContentFolderTest : public testing_support::EngineTest {
protected:
    // Only writes files. Each test opens its own ContentFolder, so it can add further files first.
    ContentFolderTest() {
        probes::RegisterProbes();
        root = dataFolder() / "content";
        WriteFile(root / "assets/chests/Gold.json", kGoldChest);
        WriteFile(root / "templates/Crate.json", kCrate);
        WriteFile(root / "scenes/Main.json", kMain);
    }
    // A scene built from `text` in a fresh folder over the same files; the problem lines when it fails.
    std::vector<std::string> ProblemsOf(const std::string& text) {
        // A new folder for each text, so nothing loaded for an earlier case can hide a problem or
        // add one.
        ContentFolder folder(root);
        // Declared outside the try block, so that the handler can still look at what the failed
        // load left in it.
        Scene scene("Bad");
        try {
            folder.LoadSceneText(text, "Bad.json", scene);
        } catch (const ContentError& e) {
            EXPECT_TRUE(scene.roots().empty()) << "a failed load leaves nothing behind";
            return e.lines();
        }
        // An empty list means the text loaded, which callers treat as a failed test.
        return {};
    }

    std::filesystem::path root;
};

TEST_F(ContentFolderTest, ASceneReadsEveryKindOfFieldAndReference) {
    ContentFolder folder(root);
    Scene scene("Main");
    folder.LoadScene("Main", scene);
    // One root for each entry of "objects"; Late and Lid are children and do not count.
    ASSERT_EQ(scene.roots().size(), 3u);

    SceneObject& hub = *scene.Find("/Hub");
    EXPECT_EQ(hub.tag(), "Respawn");
    EXPECT_EQ(hub.layer(), 3);
    EXPECT_EQ(hub.transform().localPosition(), glm::vec3(1, 2, 3));
    // The file gives angles in degrees, here checked with a tolerance because they are turned into
    // a rotation and back.
    EXPECT_NEAR(hub.transform().localEulerAngles().y, 80.0f, 1e-3f);
    EXPECT_EQ(hub.transform().localScale(), glm::vec3(2));

    const Probe& p = *scene.Find("/Everything")->GetComponent<Probe>();
    EXPECT_FALSE(p.enabled());
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.number, -7);
    EXPECT_EQ(p.small, 300);
    // 0.125 has an exact binary form, so it can be compared for equality; the 0.1 in speed has
    // none.
    EXPECT_EQ(p.precise, 0.125);
    EXPECT_FLOAT_EQ(p.speed, 0.1f);
    EXPECT_EQ(p.label, "hello");
    EXPECT_EQ(p.mood, probes::Mood::Angry);
    EXPECT_EQ(p.v4, glm::vec4(1, 2, 3, 4));
    // 80 degrees about y gives a quaternion whose y is the sine of half the angle, sin 40 =
    // 0.6428.
    EXPECT_NEAR(p.turn.y, 0.64278764f, 1e-6f);
    // The second pair of digits in "#FF800080" is green: hexadecimal 80 is 128, out of 255.
    EXPECT_NEAR(p.tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(p.numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(p.rewards.size(), 2u);
    EXPECT_EQ(p.rewards[0].label, "five");
    EXPECT_EQ(p.rewards[1].coins, 9);
    EXPECT_EQ(p.best.label, "top");

    SceneObject& late = *scene.Find("/Everything/Late");
    EXPECT_FALSE(late.activeSelf());
    EXPECT_EQ(p.friendObject.get(), &hub);
    EXPECT_EQ(p.counter.get(), hub.GetComponent<Counter>()) << "an object ref fills a component field";
    EXPECT_EQ(p.anyComponent.get(), late.GetComponent<Counter>()) << "a ref later in the file";
    // The folder hands out the same chest that the scene refers to: assets are shared, not copied
    // for each user.
    Chest& gold = folder.GetAsset<Chest>("chests/Gold");
    EXPECT_EQ(p.chest.get(), &gold);
    EXPECT_EQ(gold.price, 50);
    EXPECT_EQ(gold.upgrade.get(), &gold) << "an asset may refer to itself";
    // Loaded once, although the scene, the Lid in the Crate and the chest itself all refer to it.
    EXPECT_EQ(gold.afterLoads, 1);
    // A template reference leads to the folder's own object and places no copy in the scene.
    EXPECT_EQ(p.prefab.get(), &folder.Template("Crate"));
    ASSERT_EQ(p.others.size(), 4u);
    // A null in a list keeps its place as an empty reference, so the entries after it do not move
    // up.
    EXPECT_TRUE(p.others[1].empty());
    EXPECT_EQ(p.others[2].get(), &late);

    ASSERT_EQ(p.fired.calls.size(), 2u);
    EXPECT_EQ(p.fired.calls[1].target.get(), &hub);
    EXPECT_EQ(p.fired.calls[1].operation, "Pick");
    EXPECT_TRUE(p.counted.calls[0].passEventArgument);

    SceneObject& placed = *scene.Find("/PlacedCrate");
    EXPECT_EQ(placed.transform().localPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(p.others[3].get(), placed.FindChild("Lid")) << "a ref reaches into a copy by child names";
    const Probe& lid = *placed.FindChild("Lid")->GetComponent<Probe>();
    EXPECT_EQ(lid.friendObject.get(), &placed) << "a placed template's inner refs point into the copy";
    EXPECT_EQ(lid.chest.get(), &gold);
    // The entry beside the template fills in the Counter that the copy already has rather than
    // adding a second one.
    const Counter& placedCounter = *placed.GetComponent<Counter>();
    EXPECT_EQ(placedCounter.count, 9) << "a placed template's component takes the fields set beside it";
    EXPECT_EQ(placedCounter.lastObject.get(), &hub);
    EXPECT_EQ(folder.Template("Crate").GetComponent<Counter>()->count, 2)
        << "the template itself is unchanged";
}

TEST_F(ContentFolderTest, ASceneWrittenAndReadBackGivesTheSameDump) {
    ContentFolder folder(root);
    Scene first("Main");
    folder.LoadScene("Main", first);
    const std::string dump = content::DumpScene(first, &folder);
    // Looks for a few lines first: two dumps that both left these fields out would also be equal.
    // The folder passed to the dump lets it write a template by its name.
    EXPECT_NE(dump.find("    mood = \"Angry\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("    anyComponent = \"/Everything/Late\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("    prefab = {\"template\":\"Crate\"}"), std::string::npos) << dump;

    const std::string written = content::WriteSceneJson(first, &folder);
    Scene second("Main");
    // The second argument is the name used in problem lines; no such file needs to exist.
    folder.LoadSceneText(written, "written.json", second);
    EXPECT_EQ(content::DumpScene(second, &folder), dump) << written;

    // A template written out reads back the same in another folder.
    const std::filesystem::path copyRoot = dataFolder() / "copy";
    // The Lid refers to this chest, so the second folder needs the asset before the template can
    // load there.
    WriteFile(copyRoot / "assets/chests/Gold.json", kGoldChest);
    WriteFile(copyRoot / "templates/Crate.json",
              content::WriteTemplateJson(folder.Template("Crate"), &folder));
    ContentFolder copy(copyRoot);
    EXPECT_EQ(content::DumpObject(copy.Template("Crate"), &copy),
              content::DumpObject(folder.Template("Crate"), &folder));

    // Found by fuzzing: an object without a name that something refers to was written with an empty id.
    Scene unnamed("Unnamed");
    // The Lid inside the copy refers to its root, so the written text needs a usable id for that
    // root although its name is empty.
    folder.LoadSceneText(R"({"objects": [{"template": "Crate", "name": ""}]})", "unnamed.json", unnamed);
    const std::string unnamedText = content::WriteSceneJson(unnamed, &folder);
    Scene unnamedAgain("Unnamed");
    // Asserted, since comparing dumps would tell nothing if the written text had not loaded.
    ASSERT_NO_THROW(folder.LoadSceneText(unnamedText, "written.json", unnamedAgain)) << unnamedText;
    EXPECT_EQ(content::DumpScene(unnamedAgain, &folder), content::DumpScene(unnamed, &folder));
}

TEST_F(ContentFolderTest, DesignerEventListsCallOperationsByName) {
    ContentFolder folder(root);
    Scene scene("Main");
    folder.LoadScene("Main", scene);
    Probe& p = *scene.Find("/Everything")->GetComponent<Probe>();
    Counter& hub = *scene.Find("/Hub")->GetComponent<Counter>();
    // Runs both calls of the list on the Hub's counter: Say with "hi", then Pick with the object
    // "late".
    p.fired.Invoke();
    EXPECT_EQ(hub.lastWord, "hi");
    EXPECT_EQ(hub.lastObject.get(), scene.Find("/Everything/Late"));
    // The call has no fixed argument in the file but asks for the event's own. The counter starts
    // at 0, so 5 and 2 make 7.
    p.counted.Invoke(5);
    p.counted.Invoke(2);
    EXPECT_EQ(hub.count, 7) << "the event's own argument is handed on";
}

TEST_F(ContentFolderTest, EachKindOfBadContentGivesOneLineNamingFileAndPath) {
    // The line is the start of the first problem expected, not always the whole of it.
    struct Case {
        const char* text;
        const char* line;
    };
    // A path gives the place by keys and indexes from 0, so the fault in the fourth object is
    // under /objects/3, the empty ones before it counted. Some values sit just outside a rule: the
    // first text is 26 characters long, so its error is at column 27; 40000 is beyond the 32767 of
    // a 16-bit field; 1e39 is beyond the largest float, about 3.4e38; 2 lies between the moods 0
    // and 4; layers end at 31.
    const Case cases[] = {
        {R"({"objects": [{"name": "A",)", "Bad.json: malformed JSON line 1, column 27: syntax error"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "Bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "speeed": 1}]}]})",
         "Bad.json: /objects/0/components/0/speeed: Probes::Probe has no field \"speeed\""},
        {R"({"objects": [{}, {}, {}, {"components": [{"type": "Probes::Probe", "speed": "sixty"}]}]})",
         "Bad.json: /objects/3/components/0/speed: expected a number, found \"sixty\""},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "mood": "Sleepy"}]}]})",
         "Bad.json: /objects/0/components/0/mood: unknown value \"Sleepy\" of Probes::Mood (one of Calm, "
         "Angry)"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "mood": 2}]}]})",
         "Bad.json: /objects/0/components/0/mood: unknown value 2 of Probes::Mood (one of Calm, Angry)"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "small": 40000}]}]})",
         "Bad.json: /objects/0/components/0/small: 40000 is out of range (-32768 to 32767)"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "speed": 1e39}]}]})",
         "Bad.json: /objects/0/components/0/speed: 1e+39 is out of range of a float"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "v2": [1, 1e39]}]}]})",
         "Bad.json: /objects/0/components/0/v2/1: 1e+39 is out of range of a float"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "number": 1.5}]}]})",
         "Bad.json: /objects/0/components/0/number: expected a whole number, found 1.5"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "v3": [1, 2]}]}]})",
         "Bad.json: /objects/0/components/0/v3: expected a vector [x, y, z], found a list"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "rewards": [{"coins": "x"}]}]}]})",
         "Bad.json: /objects/0/components/0/rewards/0/coins: expected a whole number, found \"x\""},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "friendObject": {"ref": "ghost"}}]}]})",
         "Bad.json: /objects/0/components/0/friendObject/ref: no object with id \"ghost\" in this file"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "friendObject": "hub"}]}]})",
         "Bad.json: /objects/0/components/0/friendObject: expected a reference {\"ref\": id}, {\"asset\": "
         "name} or "
         "{\"template\": name}, found \"hub\""},
        {R"({"objects": [{"template": "Crate", "id": "c", "components": [{"type": "Probes::Counter",
             "lastObject": {"ref": "c", "child": "Lid/Hinge"}}]}]})",
         "Bad.json: /objects/0/components/0/lastObject/child: \"Lid\" has no child \"Hinge\""},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "chest": {"asset": "chests/Gold",
             "child": "Lid"}}]}]})",
         "Bad.json: /objects/0/components/0/chest/child: only a {\"ref\": id} reaches into its object's "
         "children"},
        {R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})",
         "Bad.json: /objects/1/children/0/id: duplicate id \"a\" (first at /objects/0/id)"},
        {R"({"objects": [{"id": "a", "components": [{"type": "Probes::Probe", "chest": {"ref": "a"}}]}]})",
         "Bad.json: /objects/0/components/0/chest: \"a\" has no Probes::Chest"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "counter": {"asset": "chests/Gold"}}]}]})",
         "Bad.json: /objects/0/components/0/counter: {\"asset\":\"chests/Gold\"} is a Probes::Chest, not a "
         "Probes::Counter"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "chest": {"asset": "chests/Tin"}}]}]})",
         "Bad.json: /objects/0/components/0/chest/asset: asset \"chests/Tin\" does not load"},
        {R"({"objects": [{"components": [{"type": "Probes::Probe", "prefab": {"template": "../secrets"}}]}]})",
         "Bad.json: /objects/0/components/0/prefab/template: \"../secrets\" is not a valid template name"},
        {R"({"objects": [{"id": "a", "components": [{"type": "Probes::Counter"}, {"type": "Probes::Probe",
             "fired": [{"target": "a", "component": "Probes::Counter", "op": "Add", "arg": "x"}]}]}]})",
         "Bad.json: /objects/0/components/1/fired/0/arg: Probes::Counter.Add takes int, found \"x\""},
        {R"({"objects": [{"id": "a", "components": [{"type": "Probes::Counter"}, {"type": "Probes::Probe",
             "fired": [{"target": "a", "component": "Probes::Counter", "op": "Explode"}]}]}]})",
         "Bad.json: /objects/0/components/1/fired/0/op: Probes::Counter has no operation \"Explode\""},
        {R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Probes::Probe",
             "fired": [{"target": "a", "component": "Probes::Counter", "op": "Bump"}]}]}]})",
         "Bad.json: /objects/0/components/0/fired/0/target: \"A\" has no Probes::Counter"},
        {R"({"objects": [{"template": "Crate", "components": [{"type": "Probes::Counter"}, {"type": "Probes::Counter"}]}]})",
         "Bad.json: /objects/0/components/1/type: the copy has no further Probes::Counter to set"},
        {R"({"objects": [{"nmae": "A"}]})", "Bad.json: /objects/0/nmae: unknown key \"nmae\" of an object"},
        {R"({"objects": [{"layer": 32}]})",
         "Bad.json: /objects/0/layer: expected a layer from 0 to 31, found 32"},
        {R"([1, 2])", "Bad.json: /: expected a scene {\"objects\": [...]}, found a list"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = ProblemsOf(c.text);
        ASSERT_FALSE(problems.empty()) << c.text;
        // Only the start is compared, since the parser may add details of its own after a syntax
        // error.
        EXPECT_EQ(problems[0].substr(0, std::string(c.line).size()), c.line) << c.text;
        // An asset that does not load brings a second line about its own file, checked further
        // down. Other mistakes must give a single line.
        if (std::string(c.line).find("does not load") == std::string::npos) {
            EXPECT_EQ(problems.size(), 1u) << problems.back();
        }
    }
    // Objects nested without end: one line, no exhausted stack.
    std::string deep = R"({"objects": [)";
    // 200 levels, well over the limit of 128. Each opens a "children" list that the second loop
    // closes again, so the JSON is well formed and depth is its only fault.
    for (int i = 0; i < 200; ++i)
        deep += R"({"children": [)";
    for (int i = 0; i < 200; ++i)
        deep += "]}";
    deep += "]}";
    const auto tooDeep = ProblemsOf(deep);
    ASSERT_EQ(tooDeep.size(), 1u);
    // Searched for rather than compared whole, because the path in front repeats /children/0 for
    // each level.
    EXPECT_NE(tooDeep[0].find(": objects are nested more than 128 deep"), std::string::npos) << tooDeep[0];

    // A reference to a missing asset also says which file is missing.
    const auto missing = ProblemsOf(R"({"objects": [{"components": [{"type": "Probes::Probe",
                                       "chest": {"asset": "chests/Tin"}}]}]})");
    // Two lines: first the place that refers to the asset, then the file that was looked for.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[1], (root / "assets/chests/Tin.json").generic_string() + ": the file does not exist");
}

TEST_F(ContentFolderTest, ProblemsOfTemplatesAndAssetsNameTheirOwnFiles) {
    // Three files, each wrong in its own way: a truth value for a whole number here, then a
    // component type where an asset is expected, then a price that Chest refuses in its own hook.
    WriteFile(root / "templates/Broken.json", R"({"name": "B", "components": [{"type": "Probes::Counter",
        "count": true}]})");
    WriteFile(root / "assets/chests/Loop.json", R"({"type": "Probes::Counter"})");
    WriteFile(root / "assets/chests/Cheap.json", R"({"type": "Probes::Chest", "price": -1})");
    ContentFolder folder(root);
    try {
        folder.GetAsset("chests/Cheap");
        // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL() << "an asset's own check refuses it";
    } catch (const ContentError& e) {
        // The hook threw a plain std::invalid_argument. It arrives as a ContentError with the
        // file's name in front of the message.
        EXPECT_EQ(e.lines()[0], (root / "assets/chests/Cheap.json").generic_string() +
                                    ": a chest's price cannot be negative");
    }
    EXPECT_THROW(folder.Template("Broken"), ContentError);
    try {
        folder.GetAsset("chests/Loop");
        FAIL() << "a component type is not an asset type";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.lines()[0], (root / "assets/chests/Loop.json").generic_string() +
                                    ": /type: unknown asset type \"Probes::Counter\"");
    }
    const std::vector<std::string> all = folder.Check();
    // One line for each broken file and none for the fixture's good ones. The failed loads above
    // do not keep Check from reporting them again.
    ASSERT_EQ(all.size(), 3u);
    // The template's problem comes after those of the two assets.
    EXPECT_EQ(all[2], (root / "templates/Broken.json").generic_string() +
                          ": /components/0/count: expected a whole number, found true");
}

TEST_F(ContentFolderTest, TemplatesMayNotContainCopiesOfThemselves) {
    // The file names itself as its own child, so placing copies without a check would never end.
    // The problem is reported at the inner "template" key.
    WriteFile(root / "templates/Russian.json", R"({"name": "Doll", "children": [{"template": "Russian"}]})");
    ContentFolder folder(root);
    try {
        folder.Template("Russian");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.lines()[0], (root / "templates/Russian.json").generic_string() +
                                    ": /children/0/template: template \"Russian\" contains a copy of itself");
    }
}

TEST_F(ContentFolderTest, ScenesLoadByNameThroughTheSceneManager) {
    WriteFile(root / "scenes/Broken.json", R"({"objects": [{"name": 3}]})");
    auto folder = std::make_shared<ContentFolder>(root);
    // From here on the engine's scene manager finds scenes by name in this folder.
    content::UseContentFolder(engine(), folder);
    EXPECT_TRUE(engine().scenes().Exists("Main"));
    // A name that climbs out of the scenes folder counts as no scene at all, rather than as an
    // error.
    EXPECT_FALSE(engine().scenes().Exists("../Main"));
    ASSERT_TRUE(engine().scenes().LoadNow("Main"));
    Counter& hub = *scene().Find("/Hub")->GetComponent<Counter>();
    EXPECT_EQ(hub.creations, 1) << "loaded scenes run their creation steps";
    // An inactive object is loaded with its fields, but its creation step does not run yet.
    EXPECT_EQ(scene().Find("/Everything/Late")->GetComponent<Counter>()->creations, 0) << "inactive";

    // The scene manager turns the ContentError into a false result and a log line, so callers of
    // LoadNow need no handler.
    EXPECT_FALSE(engine().scenes().LoadNow("Broken"));
    EXPECT_TRUE(logs.Contains("scenes/Broken.json: /objects/0/name: expected a string, found 3"));
    EXPECT_EQ(engine().scenes().activeName(), "Main") << "a failed load leaves the running scene alone";
    // A failed load must not take effect later either, when the next frames run.
    RunFrames(2);
    EXPECT_EQ(engine().scenes().activeName(), "Main");
}

TEST(ContentNames, OnlyPlainRelativeNamesAreAccepted) {
    // Spaces, dashes and dots are fine inside a part of the name, and a slash separates parts.
    for (const char* good : {"Boot", "levels/Story Levels", "a-b_c.d"})
        EXPECT_TRUE(content::IsContentName(good)) << good;
    // Refused are an empty name or part, as in "a//b" and "a/", a part that is only "." or "..",
    // an absolute path, backslashes, colons and line breaks. This keeps a name inside its folder
    // and meaning the same on every platform.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", "a/", "a\\b", "./a", "C:x", "a\nb"})
        EXPECT_FALSE(content::IsContentName(bad)) << bad;
}

TEST(ShippedContent, ChecksClean) {
    const std::filesystem::path shipped = VORTHANIX_CONTENT_DIR;
    const std::vector<std::string> problems = content::CheckContent(shipped);
    // Joined into one text, so that a failure shows all problems and not just the first.
    std::string all;
    for (const auto& p : problems)
        all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
    // A wrong or empty folder would have no problems either; asking for at least one scene keeps
    // the check above from passing on nothing.
    EXPECT_FALSE(content::ContentFolder(shipped).SceneNames().empty());
}

}  // namespace
