/*
 * Reads a model on its first request and keeps the outcome by name, failure included. Find hands
 * out pointers to models the cache owns, so they must not be used after SetFolder clears it.
 */
#include "engine/render/mesh/ModelLibrary.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/render/mesh/GltfReader.h"

namespace engine::render {

namespace {

// With dots and separators refused, the path built from a name stays directly inside the models
// folder. The unsigned char matters because std::isalnum is undefined for negative values.
bool IsModelName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

}  // namespace

void ModelLibrary::SetFolder(std::filesystem::path folder) {
    m_folder = std::move(folder);
    m_models.clear();
}

const Model* ModelLibrary::Find(const std::string& name) {
    if (const auto found = m_models.find(name); found != m_models.end()) return found->second.model.get();
    // The entry exists before the read, so a model that fails leaves a null one behind and later
    // calls return that without reading or logging again.
    Entry& entry = m_models[name];
    const std::filesystem::path file = m_folder / (name + ".gltf");
    try {
        if (!IsModelName(name))
            throw ModelError("\"" + name + "\": not a model name (letters, digits, _ and -)");
        entry.model = std::make_unique<Model>(ReadGltfFile(file));
    } catch (const ModelError& error) {
        entry.problem = error.what();
        log::Error("could not load model {}", entry.problem);
    }
    return entry.model.get();
}

std::string ModelLibrary::ProblemOf(const std::string& name) const {
    const auto found = m_models.find(name);
    return found == m_models.end() ? std::string() : found->second.problem;
}

}  // namespace engine::render
