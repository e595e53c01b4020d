// Hostile content: templates that copy one another deeply or doubling, rotations no quaternion can be
// normalised from, and links that leave the content folder. Each gives load errors, never a crash.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/ContentFolder.h"
#include "tests/engine/content/ContentProbes.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::content::ContentError;
using engine::content::ContentFolder;
using probes::WriteFile;

class ContentLimitsTest : public testing_support::EngineTest {
protected:
    ContentLimitsTest() {
        probes::RegisterProbes();
        root = dataFolder() / "content";
    }
    // The problem lines of loading scene `name`; empty when it loads.
    std::vector<std::string> SceneProblems(const std::string& name) {
        ContentFolder folder(root);
        engine::Scene scene(name);
        try {
            folder.LoadScene(name, scene);
        } catch (const ContentError& e) {
            return e.lines();
        }
        return {};
    }
    static bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // `depth` objects nested in one another, the innermost being `inner`.
    static std::string Nested(int depth, const std::string& inner) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += R"({"children": [)";
        text += inner;
        for (int i = 0; i < depth; ++i)
            text += "]}";
        return text;
    }
    std::filesystem::path root;
};

// Each file nests well within the limit, but the copies stack up: 100 templates, each 120 deep around a
// copy of the one before.
TEST_F(ContentLimitsTest, DepthCountsAcrossCopiesOfTemplates) {
    WriteFile(root / "templates/Chain0.json", R"({"name": "End"})");
    for (int i = 1; i < 100; ++i)
        WriteFile(root / fmt::format("templates/Chain{}.json", i),
                  Nested(120, fmt::format(R"({{"template": "Chain{}"}})", i - 1)));
    WriteFile(root / "scenes/Deep.json", R"({"objects": [{"template": "Chain99"}]})");
    const auto problems = SceneProblems("Deep");
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(AnyContains(problems, "templates/Chain98.json: /children/0"));
    EXPECT_TRUE(
        AnyContains(problems, "objects are nested more than 128 deep (copies of templates included)"));

    // Two copies that together stay within the limit load, also in the folder that failed above.
    WriteFile(root / "scenes/Fine.json", R"({"objects": [{"template": "Chain1"}]})");
    EXPECT_TRUE(SceneProblems("Fine").empty());
    engine::content::ContentFolder folder(root);
    engine::Scene deep("Deep"), fine("Fine");
    EXPECT_THROW(folder.LoadScene("Deep", deep), ContentError);
    EXPECT_NO_THROW(folder.LoadScene("Fine", fine));
}

// A template chain longer than the limit, each only a copy of the next one, waits on ever deeper loads.
TEST_F(ContentLimitsTest, LoadsWaitingOnLoadsNestAtMostTheLimit) {
    WriteFile(root / "templates/Link0.json", R"({"name": "End"})");
    for (int i = 1; i < 2000; ++i)
        WriteFile(root / fmt::format("templates/Link{}.json", i),
                  fmt::format(R"({{"template": "Link{}"}})", i - 1));
    WriteFile(root / "scenes/Long.json", R"({"objects": [{"template": "Link1999"}]})");
    const auto problems = SceneProblems("Long");
    EXPECT_TRUE(AnyContains(problems, "wait on one another's loads more than 128 deep"));

    WriteFile(root / "scenes/Short.json", R"({"objects": [{"template": "Link100"}]})");
    EXPECT_TRUE(SceneProblems("Short").empty());
}

// 41 small files, each two copies of the one before: 2^41 objects if nothing stopped it.
TEST_F(ContentLimitsTest, DoublingTemplatesStopAtTheObjectLimit) {
    WriteFile(root / "templates/Twice0.json", R"({"components": [{"type": "Probes::Counter"}]})");
    for (int i = 1; i <= 40; ++i)
        WriteFile(root / fmt::format("templates/Twice{}.json", i),
                  fmt::format(R"({{"children": [{{"template": "Twice{0}"}}, {{"template": "Twice{0}"}}]}})",
                              i - 1));
    WriteFile(root / "scenes/Wide.json", R"({"objects": [{"template": "Twice40"}]})");
    const auto problems = SceneProblems("Wide");
    ASSERT_FALSE(problems.empty());
    // 2^k copies of two things each, plus 2^k - 1 parents: Twice15 holds 98303, Twice16 would hold 196607,
    // Twice17 393215.
    EXPECT_TRUE(AnyContains(problems,
                            "templates/Twice17.json: /children/1: the file would create 393215 "
                            "objects and components, more than the limit of 200000"));

    WriteFile(root / "scenes/Some.json",
              R"({"objects": [{"template": "Twice10"}, {"template": "Twice10"}]})");
    EXPECT_TRUE(SceneProblems("Some").empty());
}

TEST_F(ContentLimitsTest, RotationsThatCannotBeNormalisedAreLoadErrors) {
    const struct {
        const char* rotation;
        const char* problem;  // empty: loads
    } cases[] = {
        {"[0, 0, 0, 0]",
         "/objects/0/rotation: a rotation quaternion needs a length from 1e-06 to 1000000, found 0"},
        {"[1e-30, 0, 0, 1e-30]", "/objects/0/rotation: a rotation quaternion needs a length"},
        {"[3e38, 0, 0, 3e38]", "/objects/0/rotation: a rotation quaternion needs a length"},
        {"[1e39, 0, 0, 1]", "/objects/0/rotation/0: 1e+39 is out of range of a float"},
        {"[0, 0, 0, 2e5]", ""},
        {"[0, 0, 0, 1e-5]", ""},
    };
    for (const auto& c : cases) {
        WriteFile(root / "scenes/Turned.json",
                  std::string(R"({"objects": [{"name": "T", "rotation": )") + c.rotation + "}]}");
        ContentFolder folder(root);
        engine::Scene scene("Turned");
        if (*c.problem == '\0') {
            ASSERT_NO_THROW(folder.LoadScene("Turned", scene)) << c.rotation;
            const glm::quat q = scene.roots().front()->transform().localRotation();
            EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f) << c.rotation;
            EXPECT_NEAR(q.w, 1.0f, 1e-6f) << c.rotation;
            continue;
        }
        try {
            folder.LoadScene("Turned", scene);
            ADD_FAILURE() << c.rotation << " loads";
        } catch (const ContentError& e) {
            EXPECT_TRUE(AnyContains(e.lines(), c.problem)) << c.rotation << ": " << e.what();
        }
    }
}

TEST_F(ContentLimitsTest, LinksLeavingTheContentFolderAreReportedAndNotFollowed) {
    WriteFile(dataFolder() / "outside/Stray.json", R"({"objects": [{"name": "Stray"}]})");
    WriteFile(root / "scenes/Home.json", R"({"objects": [{"name": "Home"}]})");
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_symlink(dataFolder() / "outside/Stray.json", root / "scenes/Stray.json");
    std::filesystem::create_symlink(root / "scenes/Home.json", root / "scenes/Alias.json");  // inside: fine

    const auto stray = SceneProblems("Stray");
    ASSERT_EQ(stray.size(), 1u);
    EXPECT_NE(stray[0].find("scenes/Stray.json: a symbolic link leads outside the content folder"),
              std::string::npos)
        << stray[0];
    EXPECT_TRUE(SceneProblems("Alias").empty());

    const auto all = engine::content::CheckContent(root);
    EXPECT_TRUE(AnyContains(all, (root / "scenes/Stray.json").generic_string() +
                                     ": a symbolic link leads outside the content folder (to "));
    EXPECT_FALSE(AnyContains(all, "Alias.json"));
}

}  // namespace
