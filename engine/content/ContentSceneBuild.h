#pragma once
// The building of one scene file, in pieces: reading and parsing the file (on a worker thread for a
// background load), then the top objects one at a time, then the fields of each object and component, and
// last handing the objects to the scene. Internal to the content folder; a file with any problem throws
// ContentError with every problem line and leaves the scene empty.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/SceneBuilding.h"

namespace engine {
class SceneObject;
}

namespace engine::content {

class ContentFolder;
class TreeReader;

class ContentSceneBuild : public SceneBuilding {
public:
    // Starts reading the file at `path` on a worker thread.
    ContentSceneBuild(ContentFolder& folder, const std::filesystem::path& path, std::string file);
    // Builds from a document already parsed, which must outlive the building.
    ContentSceneBuild(ContentFolder& folder, const nlohmann::json& document, std::string file);
    ~ContentSceneBuild() override;

    bool Continue(Scene& scene, Clock::time_point deadline) override;
    float progress() const override;

private:
    struct Parsed;
    enum class Stage { Reading, Objects, Fields, Done };

    // Takes the document the worker read, waiting for the rest of its read.
    void TakeDocument();
    void Begin();
    void ThrowIfFailed();

    ContentFolder& m_folder;
    std::string m_file;
    std::vector<std::string> m_problems;
    std::future<std::unique_ptr<Parsed>> m_reading;
    std::unique_ptr<Parsed> m_parsed;  // the document a background read made
    const nlohmann::json* m_document = nullptr;
    std::unique_ptr<TreeReader> m_reader;
    const nlohmann::json* m_objects = nullptr;
    std::size_t m_nextObject = 0;
    std::size_t m_fieldsTotal = 0;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    Stage m_stage = Stage::Reading;
};

}  // namespace engine::content
