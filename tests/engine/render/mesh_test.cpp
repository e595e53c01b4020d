/*
 * Tests the way of a model from glTF text to the draw list: reading and posing it, grouping its
 * triangles by colour, and drawing it through a component. The reader tests use a tiny model built
 * in memory, which single text replacements turn into broken ones, and also read a shipped file.
 * The renderer tests point the model library at the content folder, add components, run a frame
 * and then record. A model that cannot be read throws ModelError from the reader, but through a
 * renderer it ends as a log message and no draw.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationPlayer.h"
#include "engine/render/mesh/ColorGroups.h"
#include "engine/render/mesh/GltfReader.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/mesh/ModelLibrary.h"
#include "engine/render/mesh/SkyGradient.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::render::ModelError;

// The content folder is set by the build, so the tests do not depend on the directory they are
// started from.
const std::filesystem::path kModels = std::filesystem::path(VORTHANIX_CONTENT_DIR) / "models";

// A triangle on node "Arm" under node "Root" at (0, 1, 0), and a clip "Raise" moving the arm from x = 1 to
// x = 3 over 2 seconds. Buffer: 3 positions (36 bytes), 3 indices (6 bytes), 2 times (8 bytes), 2 xyz (24).
const char* const kSmallModel = R"({
  "asset": {"version": "2.0"},
  "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Root", "translation": [0, 1, 0], "children": [1]},
            {"name": "Arm", "translation": [1, 0, 0], "mesh": 0}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
  "materials": [{"name": "Glow", "pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0, 1]},
                 "emissiveFactor": [1, 0.5, 0]}],
  "animations": [{"name": "Raise", "samplers": [{"input": 2, "output": 3}],
                  "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
                {"bufferView": 2, "componentType": 5126, "count": 2, "type": "SCALAR"},
                {"bufferView": 3, "componentType": 5126, "count": 2, "type": "VEC3"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                  {"buffer": 0, "byteOffset": 36, "byteLength": 6},
                  {"buffer": 0, "byteOffset": 44, "byteLength": 8},
                  {"buffer": 0, "byteOffset": 52, "byteLength": 24}],
  "buffers": [{"byteLength": 76, "uri": "BUFFER"}]
})";

// Each three bytes become four digits of 6 bits, with '=' in place of digits that have no byte
// behind them. The model's 76 bytes are 25 full groups and one byte over, so its text has 104
// characters and ends in "==".
std::string Base64(const std::string& bytes) {
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast keeps a byte of 128 or more from turning negative where char is signed, which
        // would set the bits above it.
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// With no uri the buffer is embedded as a data URI; otherwise the given uri is written in its
// place and the bytes go unused.
std::string SmallModel(const std::string& uri = {}) {
    // Zero-filled to the full buffer length. The indices end at byte 42, and the two bytes after
    // them stay as padding so that the float times start at 44, a multiple of 4.
    std::string bytes(76, '\0');
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint16_t indices[3] = {0, 1, 2};
    const float times[2] = {0, 2};
    const float moves[6] = {1, 0, 0, 3, 0, 0};
    std::memcpy(bytes.data(), positions, 36);
    std::memcpy(bytes.data() + 36, indices, 6);
    std::memcpy(bytes.data() + 44, times, 8);
    std::memcpy(bytes.data() + 52, moves, 24);
    std::string text = kSmallModel;
    // The search is case-sensitive, so it skips the lowercase buffer keys and finds the
    // placeholder in the uri.
    text.replace(text.find("BUFFER"), 6,
                 uri.empty() ? "data:application/octet-stream;base64," + Base64(bytes) : uri);
    return text;
}

// Changes the first match only. The text to replace must be present: otherwise find gives npos and
// replace throws std::out_of_range, so a case that no longer fits kSmallModel fails loudly.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(GltfReader, ReadsNodesMaterialsAndClipsAndPosesThem) {
    // The path is only a label here: the model's name comes from it, without folder and extension.
    const engine::render::Model model = engine::render::ReadGltfText(SmallModel(), "models/small.gltf");
    EXPECT_EQ(model.name, "small");
    ASSERT_EQ(model.nodes.size(), 2u);
    EXPECT_EQ(model.nodes[1].parent, 0);
    ASSERT_EQ(model.meshes.size(), 1u);
    const engine::render::Mesh& mesh = model.meshes[0];
    EXPECT_EQ(mesh.material, "Glow");
    EXPECT_TRUE(mesh.emissive);
    EXPECT_EQ(mesh.materialColor, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(mesh.triangleCount(), 1u);
    // The corners run counter-clockwise in the XY plane, so the cross product of the edges points
    // along +Z.
    EXPECT_NEAR(mesh.vertices[0].normal.z, 1.0f, 1e-5f) << "a flat normal is made where the file has none";

    const engine::render::ModelClip* raise = model.FindClip("Raise");
    ASSERT_NE(raise, nullptr);
    EXPECT_FLOAT_EQ(raise->length, 2.0f);
    std::vector<glm::mat4> pose;
    model.Pose(nullptr, 0, pose);
    // Poses are in model space: column 3 of the arm's matrix holds its own (1, 0, 0) plus the
    // root's (0, 1, 0).
    EXPECT_EQ(glm::vec3(pose[1][3]), glm::vec3(1, 1, 0)) << "rest pose: the arm under the root";
    // 0.5 of 2 seconds is a quarter, so x = 1 + 0.25 * (3 - 1) = 1.5, and y stays 1 from the root.
    model.Pose(raise, 0.5f, pose);
    EXPECT_EQ(glm::vec3(pose[1][3]), glm::vec3(1.5f, 1, 0)) << "a quarter of the way";
    model.Pose(raise, 9.0f, pose);
    EXPECT_EQ(glm::vec3(pose[1][3]), glm::vec3(3, 1, 0)) << "held at the end";
}

TEST(GltfReader, ABrokenFileIsAnErrorNamingTheFileAndTheProblem) {
    // Each case breaks one thing in the working model. The byte offset of 2 makes 6 bytes of
    // indices end at 8 in a view of 6. The child case gives Arm its parent Root as a child, a loop
    // that a reader following children would never leave.
    const struct {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"not json", "{ nodes", "models/bad.gltf: "},
        {"indices reaching past their view",
         Replaced(SmallModel(), R"("count": 3, "type": "SCALAR")",
                  R"("count": 3, "type": "SCALAR", "byteOffset": 2)"),
         "past the end of its buffer"},
        {"accessor of a missing view", Replaced(SmallModel(), R"("bufferView": 3,)", R"("bufferView": 9,)"),
         "no buffer view"},
        {"a node that is its own child",
         Replaced(SmallModel(), R"("mesh": 0})", R"("mesh": 0, "children": [0]})"), "appears twice"},
        {"a clip on a missing node", Replaced(SmallModel(), R"("node": 1,)", R"("node": 7,)"),
         "targets no node"},
        {"lines instead of triangles",
         Replaced(SmallModel(), R"("material": 0})", R"("material": 0, "mode": 1})"), "only triangle lists"},
        {"a missing buffer file", SmallModel("missing.bin"), "missing.bin"},
    };
    for (const auto& c : cases) {
        try {
            engine::render::ReadGltfText(c.text, "models/bad.gltf");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": read without an error";
        } catch (const ModelError& error) {
            // The file's name must be in every message, next to the words for the particular
            // problem.
            EXPECT_NE(std::string(error.what()).find("models/bad.gltf"), std::string::npos) << c.name;
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

TEST(GltfReader, ABufferOutsideTheModelsFolderIsNotRead) {
    testing_support::TempFolder root;
    std::filesystem::create_directories(root.path() / "models");
    // The file exists and has exactly the 76 bytes the model asks for, so neither a missing file
    // nor a short one can be the reason for the error. The temporary stream closes at the end of
    // the statement, so the bytes are written before the model is read.
    std::ofstream(root.path() / "secret.bin") << std::string(76, 'x');
    const std::filesystem::path file = root.path() / "models" / "sneaky.gltf";
    std::ofstream(file) << SmallModel("../secret.bin");
    try {
        engine::render::ReadGltfFile(file);
        ADD_FAILURE() << "read a buffer outside its folder";
    } catch (const ModelError& error) {
        EXPECT_NE(std::string(error.what()).find("outside the model's folder"), std::string::npos)
            << error.what();
    }
}

TEST(GltfReader, TheShippedDragonHasItsPartsAndClips) {
    const engine::render::Model dragon = engine::render::ReadGltfFile(kModels / "dragon.gltf");
    for (const char* part :
         {"Body", "Neck", "Head", "Jaw", "HornL", "HornR", "Tail", "WingL", "WingR", "WingTipL"})
        EXPECT_GE(dragon.FindNode(part), 0) << part;
    // Nodes are stored with parents at lower indices, so a pose can be worked out in one pass from
    // first to last.
    EXPECT_LT(dragon.FindNode("Head"), dragon.FindNode("Jaw")) << "parents come before their children";
    ASSERT_NE(dragon.FindClip("Flap"), nullptr);
    ASSERT_NE(dragon.FindClip("Fold"), nullptr);
    EXPECT_LT(dragon.triangleCount(), 600u) << "kept light for phones";
    for (const engine::render::Mesh& mesh : dragon.meshes) {
        // Adds up the groups of one mesh; a triangle lost or put in two groups would change the
        // sum.
        std::size_t grouped = 0;
        for (const engine::render::ColorGroup& group : mesh.colorGroups)
            grouped += group.triangles.size();
        EXPECT_EQ(grouped, mesh.triangleCount()) << mesh.material << ": every triangle in a colour group";
    }
}

TEST(GroupByColor, TrianglesSplitByTheMeanColourOfTheirCornersAndNearShadesMerge) {
    const engine::Color green{0.2f, 0.6f, 0.2f, 1.0f}, greener{0.2f, 0.59f, 0.2f, 1.0f},
        grey{0.5f, 0.5f, 0.5f, 1.0f};
    engine::render::Mesh mesh;
    // Four triangles in three colours: the two greens differ by only 0.01 and share a group
    // although a grey one stands between them.
    for (const engine::Color& color : {green, grey, greener, grey})
        for (const glm::vec3 corner : {glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)}) {
            // Taken before the vertex is added, so the index is that of the vertex pushed next;
            // triangles share no corners.
            mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
            mesh.vertices.push_back({corner, {0, 0, 1}, color});
        }
    const std::vector<engine::render::ColorGroup> made = engine::render::GroupByColor(mesh);
    ASSERT_EQ(made.size(), 2u);
    std::size_t total = 0;
    for (const engine::render::ColorGroup& group : made) {
        EXPECT_EQ(group.triangles.size(), 2u);
        total += group.triangles.size();
        const bool isGrey = group.color.r > 0.4f;
        // The greens average to (0.6 + 0.59) / 2 = 0.595, so a group that kept its first colour
        // would fail.
        EXPECT_NEAR(group.color.g, isGrey ? 0.5f : 0.595f, 1e-4f) << "the mean of the group's triangles";
    }
    EXPECT_EQ(total, mesh.triangleCount());
}

class MeshRendererTest : public testing_support::RenderTest {
protected:
    // The folder is set before a test body adds a renderer, so the model names resolve inside it.
    MeshRendererTest() { engine().subsystem<engine::render::ModelLibrary>().SetFolder(kModels); }

    // The component is added to an active object and gets its model name only afterwards, so tests
    // run a frame before they look at the result.
    engine::MeshRenderer& AddModel(const std::string& name, const std::string& model) {
        engine::SceneObject& object = scene().CreateObject(name);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.model = model;
        return renderer;
    }
};

TEST_F(MeshRendererTest, AModelIsDrawnTintedAndItsClipsJoinThePlayer) {
    engine::SceneObject& star = scene().CreateObject("Star");
    star.SetActive(false);  // as content does: fields first, then the creation steps
    star.transform().SetLocalScale(glm::vec3(4.0f));
    auto& player = star.AddComponent<engine::AnimationPlayer>();
    player.clip = "Spin";
    auto& renderer = star.AddComponent<engine::MeshRenderer>();
    renderer.model = "star";
    renderer.color = {0, 0, 1, 1};
    star.SetActive(true);
    // The checks for the clip and for its playing come after this frame, once the components have
    // started.
    RunFrames(1);
    ASSERT_TRUE(player.HasClip("Spin")) << "the model's clip joined the player";
    EXPECT_TRUE(player.IsPlaying("Spin"));
    const engine::render::ShapeDraw* drawn = Record().FindShape("/Star");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->model, "star");
    EXPECT_GE(drawn->triangles, 10u) << "at least the face of the star";
    // Tinted blue: no red or green is left in its meshes.
    ASSERT_FALSE(list.meshes.empty());
    // The tint multiplies the model's own colours, so zero red and green stay zero whatever the
    // model has there.
    for (const engine::render::MeshDraw& mesh : list.meshes) {
        EXPECT_EQ(mesh.color.r, 0.0f);
        EXPECT_EQ(mesh.color.g, 0.0f);
        EXPECT_GT(mesh.color.b, 0.0f);
    }
}

TEST_F(MeshRendererTest, RepeatedModelsShareTheirTriangleListsAndEachIsPlacedByItsObject) {
    for (const float x : {-3.0f, 3.0f})
        AddModel(x < 0 ? "Left" : "Right", "star")
            .sceneObject()
            .transform()
            .SetLocalPosition({x, 0.0f, 8.0f});
    RunFrames(1);
    Record();
    ASSERT_FALSE(list.meshes.empty());
    ASSERT_EQ(list.meshes.size() % 2, 0u) << "the same lists for both stars";
    // Both stars give the same number of draws, so entry i of the first half matches entry half +
    // i of the second.
    const std::size_t half = list.meshes.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        EXPECT_EQ(list.meshes[i].triangles, list.meshes[half + i].triangles) << i;
        // Column 3 of the matrix holds the position, so the same triangles still appear at two
        // places.
        EXPECT_NE(list.meshes[i].model[3].x, list.meshes[half + i].model[3].x) << i;
    }
    // A copy, because the next Record refills list.
    const std::vector<engine::render::MeshDraw> first(list.meshes.begin(), list.meshes.end());
    Record();
    ASSERT_EQ(list.meshes.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(list.meshes[i].triangles, first[i].triangles) << "lists stay where they are between frames";
}

TEST_F(MeshRendererTest, TheSkyHorizonIsTheBackgroundAndTheFog) {
    auto& sky = scene().CreateObject("Sky").AddComponent<engine::SkyGradient>();
    sky.horizon = {0.9f, 0.5f, 0.2f, 1.0f};
    RunFrames(1);
    Record();
    // The one horizon colour has to reach both, so that distant things fade into the colour behind
    // them.
    for (const engine::Color& color : {list.background, list.view.fog}) {
        EXPECT_FLOAT_EQ(color.r, 0.9f);
        EXPECT_FLOAT_EQ(color.g, 0.5f);
        EXPECT_FLOAT_EQ(color.b, 0.2f);
    }
}

TEST_F(MeshRendererTest, AMissingModelIsLoggedOnceAndDrawsNothing) {
    AddModel("Ghost", "no_such_model");
    // A name that leads out of the folder is refused as a name, with a message of its own.
    AddModel("Sneaky", "../scenes/Level1");
    RunFrames(2);
    Record();
    Record();
    EXPECT_EQ(list.FindShape("/Ghost"), nullptr);
    EXPECT_EQ(list.FindShape("/Sneaky"), nullptr);
    // One message for each of the two names, although two frames have run and two recordings were
    // made.
    EXPECT_EQ(logs.Count("could not load model"), 2u);
    EXPECT_TRUE(logs.Contains("no_such_model.gltf"));
    EXPECT_TRUE(logs.Contains("not a model name"));
}

}  // namespace
