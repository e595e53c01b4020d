#pragma once
// The models of one run, read from the content's models folder (models/NAME.gltf) on first use and shared
// by every renderer that shows them. A model that does not read is logged once, naming the file and the
// problem, and is then absent: what shows it draws nothing, and the game goes on.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/render/mesh/Model.h"

namespace engine {
class Engine;
}

namespace engine::render {

class ModelLibrary {
public:
    explicit ModelLibrary(Engine&) {}

    // Where models are read from; set by the content folder of the run. Forgets models read before.
    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return m_folder; }
    // The model `name` (letters, digits, '_' and '-'), or nullptr when it does not read (logged once).
    const Model* Find(const std::string& name);
    // Why `name` did not read; empty when it read or was never asked for.
    std::string ProblemOf(const std::string& name) const;

private:
    struct Entry {
        std::unique_ptr<Model> model;
        std::string problem;
    };
    std::filesystem::path m_folder = "content/models";
    std::map<std::string, Entry, std::less<>> m_models;
};

}  // namespace engine::render
