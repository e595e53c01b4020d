// Loading a scene of 2,000 objects with 6,000 components from JSON (parse, objects, components, fields,
// references), beside nlohmann/json alone parsing the same text.
#include <benchmark/benchmark.h>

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
#include "engine/reflect/TypeRegistry.h"

namespace {

constexpr int kRoots = 100;
constexpr int kChildrenPerRoot = 19;  // 100 x (1 + 19) = 2,000 objects, 3 components each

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

nlohmann::json ObjectJson(int root, int index) {
    // fmt rather than string concatenation: g++ 12 at -O3 warns falsely (-Wrestrict) on the latter.
    const std::string id = fmt::format("o{}_{}", root, index);
    const std::string rootId = fmt::format("o{}_0", root);
    return {{"name", fmt::format("Object {}", id)},
            {"id", id},
            {"position", {index * 1.5, 0.25, -root * 2.0}},
            {"components",
             {{{"type", "Bench::Mover"},
               {"speed", 2.5 + index},
               {"direction", {0.0, 0.0, 1.0}},
               {"mode", index % 2 ? "Patrol" : "Chase"}},
              {{"type", "Bench::Label"},
               {"text", fmt::format("label {}", id)},
               {"color", {1.0, 0.5, 0.25, 1.0}},
               {"size", 14}},
              {{"type", "Bench::Link"},
               {"target", {{"ref", rootId}}},
               {"mover", {{"ref", id}}},
               {"weights", {0.5, 0.25, 0.125}}}}}};
}

const std::string& SceneText() {
    static const std::string text = [] {
        nlohmann::json objects = nlohmann::json::array();
        for (int r = 0; r < kRoots; ++r) {
            nlohmann::json root = ObjectJson(r, 0);
            root["children"] = nlohmann::json::array();
            for (int c = 1; c <= kChildrenPerRoot; ++c)
                root["children"].push_back(ObjectJson(r, c));
            objects.push_back(std::move(root));
        }
        return nlohmann::json{{"objects", objects}}.dump(2);
    }();
    return text;
}

void SceneFromJson(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    engine::content::ContentFolder folder(std::filesystem::temp_directory_path() / "vorthanix-bench-content");
    const std::string& text = SceneText();
    for (auto _ : state) {
        auto scene = std::make_unique<engine::Scene>("Bench");
        folder.LoadSceneText(text, "bench.json", *scene);
        benchmark::DoNotOptimize(scene->roots().data());
        state.PauseTiming();  // tearing the scene down is not loading it
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = 1;
}

void ParseJsonOnly(benchmark::State& state) {
    const std::string& text = SceneText();
    // The parsed document is freed inside the timing, as the loader frees its own.
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
    state.counters["items"] = 1;
}

}  // namespace

BENCHMARK(SceneFromJson)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseJsonOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench_support::RunAndCompare(argc, argv, {{"SceneFromJson", "ParseJsonOnly", "scene", true}});
}
