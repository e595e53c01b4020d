// Loading a scene from its file as the shipped levels are made: 100 squad leaders, each with 19 copies of
// two templates read from their own files (2,900 objects, 8,600 components), the copies' fields set by the
// scene and their references re-pointed; beside nlohmann/json alone reading and parsing the same files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "bench/support/Comparison.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/content/ContentFolder.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

constexpr int kRoots = 100;
constexpr int kCopiesPerRoot = 19;

enum class Mode { Idle, Patrol, Chase };

struct Mover : engine::Component {
    float speed = 1;
    glm::vec3 direction{0.0f};
    Mode mode = Mode::Idle;
};
struct Label : engine::Component {
    std::string text;
    engine::Color color;
    int size = 12;
};
struct Link : engine::Component {
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Mover> mover;
    std::vector<float> weights;
};

const auto& modeNames = engine::reflect::RegisterEnum<Mode>(
    "Bench::Mode", {{"Idle", Mode::Idle}, {"Patrol", Mode::Patrol}, {"Chase", Mode::Chase}});
const auto moverType = engine::reflect::Register<Mover>("Bench::Mover")
                           .Field("speed", &Mover::speed)
                           .Field("direction", &Mover::direction)
                           .Field("mode", &Mover::mode);
const auto labelType = engine::reflect::Register<Label>("Bench::Label")
                           .Field("text", &Label::text)
                           .Field("color", &Label::color)
                           .Field("size", &Label::size);
const auto linkType = engine::reflect::Register<Link>("Bench::Link")
                          .Field("target", &Link::target)
                          .Field("mover", &Link::mover)
                          .Field("weights", &Link::weights);

// A mover, a label and a link; the link's references are given by the caller (those left out stay empty).
nlohmann::json Components(const std::string& label, nlohmann::json link) {
    link["type"] = "Bench::Link";
    link["weights"] = {0.5, 0.25, 0.125};
    return {{{"type", "Bench::Mover"}, {"speed", 2.5}, {"direction", {0.0, 0.0, 1.0}}, {"mode", "Patrol"}},
            {{"type", "Bench::Label"}, {"text", label}, {"color", {1.0, 0.5, 0.25, 1.0}}, {"size", 14}},
            std::move(link)};
}

// "Scout": one object whose link points at its own mover. "Post": an object and a marker child, the top's
// link pointing at the child.
nlohmann::json ScoutTemplate() {
    return {{"name", "Scout"},
            {"id", "self"},
            {"components", Components("scout", {{"mover", {{"ref", "self"}}}})}};
}
nlohmann::json PostTemplate() {
    return {{"name", "Post"},
            {"components", Components("post", {{"target", {{"ref", "marker"}}}})},
            {"children",
             {{{"name", "Marker"},
               {"id", "marker"},
               {"position", {0.0, 1.0, 0.0}},
               {"components", {{{"type", "Bench::Label"}, {"text", "marker"}, {"size", 10}}}}}}}};
}

// A copy placed in the scene, its link's target set to the squad leader.
nlohmann::json CopyJson(int root, int index) {
    const std::string id = fmt::format("o{}_{}", root, index);
    return {{"template", index % 2 ? "Scout" : "Post"},
            {"name", fmt::format("Unit {}", id)},
            {"id", id},
            {"position", {index * 1.5, 0.25, -root * 2.0}},
            {"components",
             {{{"type", "Bench::Mover"}, {"speed", 2.5 + index}},
              {{"type", "Bench::Link"}, {"target", {{"ref", fmt::format("o{}", root)}}}}}}};
}

nlohmann::json SceneJson() {
    nlohmann::json objects = nlohmann::json::array();
    for (int r = 0; r < kRoots; ++r) {
        const std::string id = fmt::format("o{}", r);
        nlohmann::json leader = {{"name", fmt::format("Squad {}", r)},
                                 {"id", id},
                                 {"position", {0.0, 0.0, -r * 2.0}},
                                 {"components", Components(id, {{"mover", {{"ref", id}}}})}};
        leader["children"] = nlohmann::json::array();
        for (int c = 1; c <= kCopiesPerRoot; ++c)
            leader["children"].push_back(CopyJson(r, c));
        objects.push_back(std::move(leader));
    }
    return {{"objects", objects}};
}

void Write(const std::filesystem::path& path, const nlohmann::json& document) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << document.dump(2);
}

// The content folder of the benchmark, written once.
const std::filesystem::path& ContentRoot() {
    static const std::filesystem::path root = [] {
        const auto folder = std::filesystem::temp_directory_path() / "vorthanix-bench-content";
        std::filesystem::remove_all(folder);
        Write(folder / "scenes" / "Squads.json", SceneJson());
        Write(folder / "templates" / "Scout.json", ScoutTemplate());
        Write(folder / "templates" / "Post.json", PostTemplate());
        return folder;
    }();
    return root;
}

std::size_t CountObjects(const engine::SceneObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.children())
        count += CountObjects(*child);
    return count;
}

// A fresh folder each time, so that the templates are read from their files as on a level's first load.
void SceneFromFiles(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    const std::filesystem::path& root = ContentRoot();
    std::size_t objects = 0;
    for (auto _ : state) {
        engine::content::ContentFolder folder(root);
        auto scene = std::make_unique<engine::Scene>("Squads");
        folder.LoadScene("Squads", *scene);
        benchmark::DoNotOptimize(scene->roots().data());
        state.PauseTiming();  // tearing the scene down is not loading it
        objects = 0;
        for (const auto& leader : scene->roots())
            objects += CountObjects(*leader);
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = 1;
    state.counters["objects"] = static_cast<double>(objects);
}

// The same three files read and parsed; the documents are freed inside the timing, as the loader frees its
// own.
void ParseFilesOnly(benchmark::State& state) {
    const std::filesystem::path& root = ContentRoot();
    const std::filesystem::path files[] = {root / "scenes" / "Squads.json", root / "templates" / "Scout.json",
                                           root / "templates" / "Post.json"};
    for (auto _ : state)
        for (const auto& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            nlohmann::json document = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(document.size());
        }
    state.counters["items"] = 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunAndCompare(argc, argv,
                                        {{{"SceneFromFiles", SceneFromFiles},
                                          {"ParseFilesOnly", ParseFilesOnly},
                                          "scene",
                                          benchmark::kMillisecond}});
}
