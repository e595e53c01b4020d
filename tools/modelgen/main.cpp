// The model generator: writes the game's models (content/models/NAME.gltf) from the parameters in
// tools/modelgen/models.json, and for each level's terrain its scenery template (content/templates).
//
//   vorthanix_models [--root DIR] [NAME...]   remakes the named models, or every one
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Files.h"
#include "tools/modelgen/GltfWriter.h"
#include "tools/modelgen/Makers.h"

namespace {

using nlohmann::json;

// Returns the process's exit status. The first failure ends the run, and models written before it
// stay on disk. Malformed JSON and missing required keys throw instead, and main reports them.
int Run(const std::filesystem::path& root, const std::vector<std::string>& wanted) {
    std::ifstream in(root / "tools/modelgen/models.json");
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", (root / "tools/modelgen/models.json").c_str());
        return 1;
    }
    const json models = json::parse(in);
    // Makers that need nothing but their parameters. Terrain is handled apart because it also
    // takes the model's name and the path of its template.
    const std::map<std::string, std::function<modelgen::Model(const json&)>> makers{
        {"dragon", modelgen::MakeDragon}, {"ring", modelgen::MakeRing}, {"star", modelgen::MakeStar},
        {"coin", modelgen::MakeCoin},     {"tree", modelgen::MakeTree}, {"rock", modelgen::MakeRock}};
    int made = 0;
    for (const auto& [name, entry] : models.items()) {
        // An empty list of names selects every model.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end()) continue;
        const std::string kind = entry.at("kind").get<std::string>();
        // An entry without "params" gets an empty object, so a maker like MakeCoin falls back on
        // its defaults; a terrain still has to give "scene" and "template".
        const json params = entry.value("params", json::object());
        modelgen::Model model;
        if (kind == "terrain") {
            // A copy, since the scene's path is given relative to the root and must be joined to
            // it before MakeTerrain opens it. With root ".." the scene "a/b.json" becomes
            // "../a/b.json".
            json located = params;
            located["scene"] = (root / params.at("scene").get<std::string>()).string();
            model = modelgen::MakeTerrain(
                located, name,
                root / "content/templates" / (params.at("template").get<std::string>() + ".json"));
        } else if (const auto maker = makers.find(kind); maker != makers.end()) {
            model = maker->second(params);
        } else {
            std::fprintf(stderr, "%s: unknown kind \"%s\"\n", name.c_str(), kind.c_str());
            return 1;
        }
        // Set here for all kinds, so the model's name matches its key and file name.
        model.name = name;
        const std::filesystem::path file = root / "content/models" / (name + ".gltf");
        const std::string problem = engine::files::WriteDurably(file, modelgen::WriteGltf(model));
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
        std::printf("%s: %zu triangles, %zu nodes, %zu clips\n", file.generic_string().c_str(),
                    model.triangleCount(), model.nodes.size(), model.clips.size());
        ++made;
    }
    // Reached with nothing made when no key matched the names asked for, or when the list of
    // models is empty.
    if (made == 0) {
        std::fprintf(stderr, "no model of that name in tools/modelgen/models.json\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = ".";
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Needs a following argument, which the increment consumes so that the directory is not
        // also taken for a model's name.
        if (arg == "--root" && i + 1 < argc)
            root = argv[++i];
        else
            wanted.push_back(arg);
    }
    try {
        // Exceptions from parsing, the makers and MakeTerrain end here as one line on stderr and
        // status 1, the same status Run returns for its own failures.
        return Run(root, wanted);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "model generator: %s\n", error.what());
        return 1;
    }
}
