#include "engine/content/ContentSceneBuild.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/content/DocumentReading.h"
#include "engine/content/TreeReader.h"

namespace engine::content {

namespace {
// Fields are read this many objects or components at a time between looks at the clock.
constexpr std::size_t kFieldsPerLook = 16;
// Shares of the progress: reading and parsing, then the objects; the fields take the rest.
constexpr float kReadShare = 0.25f;
constexpr float kObjectShare = 0.35f;
}  // namespace

struct ContentSceneBuild::Parsed {
    nlohmann::json document;
    std::vector<std::string> problems;
    bool ok = false;
};

ContentSceneBuild::ContentSceneBuild(ContentFolder& folder, const std::filesystem::path& path,
                                     std::string file)
    : m_folder(folder), m_file(std::move(file)) {
    // Only the file and the copies passed here are touched off the main thread.
    m_reading = std::async(std::launch::async, [root = folder.root(), path, file = m_file] {
        auto parsed = std::make_unique<Parsed>();
        parsed->ok = ReadDocument(root, path, file, parsed->document, parsed->problems);
        return parsed;
    });
}

ContentSceneBuild::ContentSceneBuild(ContentFolder& folder, const nlohmann::json& document, std::string file)
    : m_folder(folder), m_file(std::move(file)), m_document(&document) {
    Begin();
}

// The future of std::async waits for the worker, so a building dropped mid-read ends cleanly.
ContentSceneBuild::~ContentSceneBuild() = default;

void ContentSceneBuild::TakeDocument() {
    // The first slice waits for what is left of the read: the worker started at the request, so most of it
    // is done by the end of that frame, and a run with fixed frame times stays the same from run to run
    // (a poll would make the frame the scene arrives in depend on the machine).
    m_reading.wait();
    m_parsed = m_reading.get();
    if (!m_parsed->ok) throw ContentError(m_parsed->problems);
    m_document = &m_parsed->document;
    Begin();
}

void ContentSceneBuild::Begin() {
    m_reader = std::make_unique<TreeReader>(m_folder, m_file, m_problems);
    m_objects = m_reader->SceneObjects(*m_document);
    if (!m_objects) ThrowIfFailed();
    m_roots.reserve(m_objects->size());
    m_stage = Stage::Objects;
}

void ContentSceneBuild::ThrowIfFailed() {
    if (m_reader->failed()) throw ContentError(UniqueLines(m_problems));
}

bool ContentSceneBuild::Continue(Scene& scene, Clock::time_point deadline) {
    if (m_stage == Stage::Reading) TakeDocument();
    // Each call does at least one piece of work, so a load always moves on however short its slices.
    bool first = true;
    const auto goOn = [&] { return std::exchange(first, false) || Clock::now() < deadline; };
    while (m_stage == Stage::Objects && goOn()) {
        if (m_nextObject < m_objects->size()) {
            if (auto object = m_reader->BuildTopObject(*m_objects, m_nextObject))
                m_roots.push_back(std::move(object));
            ++m_nextObject;
            continue;
        }
        // Problems of the objects are reported with those of the fields, all at once.
        m_fieldsTotal = m_reader->fieldsLeft();
        m_stage = Stage::Fields;
    }
    while (m_stage == Stage::Fields && goOn()) {
        if (m_reader->ReadSomeFields(kFieldsPerLook) > 0) continue;
        ThrowIfFailed();
        for (auto& root : m_roots)
            scene.Adopt(std::move(root));
        m_roots.clear();
        m_stage = Stage::Done;
    }
    return m_stage == Stage::Done;
}

float ContentSceneBuild::progress() const {
    switch (m_stage) {
        case Stage::Reading:
            return 0;
        case Stage::Objects: {
            const float done = m_objects->empty()
                                   ? 1.0f
                                   : static_cast<float>(m_nextObject) / static_cast<float>(m_objects->size());
            return kReadShare + kObjectShare * done;
        }
        case Stage::Fields: {
            const float done = m_fieldsTotal == 0 ? 1.0f
                                                  : 1.0f - static_cast<float>(m_reader->fieldsLeft()) /
                                                               static_cast<float>(m_fieldsTotal);
            return kReadShare + kObjectShare + (1.0f - kReadShare - kObjectShare) * done;
        }
        case Stage::Done:
            return 1;
    }
    return 1;
}

}  // namespace engine::content
