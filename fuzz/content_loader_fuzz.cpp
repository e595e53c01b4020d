// The content loader against arbitrary scene text, in a content folder with one template and one asset to
// refer to. Nothing may crash; a scene that loads must write out and read back to the same dump.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/ContentWriter.h"
#include "engine/content/Dump.h"
#include "engine/object/Asset.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

enum class Shade { Dark, Light };

// Refers to its own type, so assets can form chains and cycles.
struct Gem : engine::Asset {
    int value = 1;
    engine::Ref<Gem> next;
};

// Mixes scalars, text, an enum, vector types, lists, references and event lists, so that one
// component takes the input through many reading and writing paths. A field has to be registered
// below as well to be reachable by name.
struct Thing : engine::Component {
    int count = 0;
    float speed = 1;
    std::string label;
    Shade shade = Shade::Dark;
    glm::vec3 offset{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tint;
    std::vector<int> numbers;
    engine::Ref<engine::SceneObject> other;
    engine::Ref<Thing> thing;
    engine::Ref<Gem> gem;
    std::vector<engine::Ref<engine::SceneObject>> others;
    engine::EventList<> fired;
    engine::EventList<int> counted;
    void Add(int n) { count += n; }
    void Name(std::string text) { label = std::move(text); }
};

// These registrations run during static initialisation, in the order written, so the enum and the
// asset are known before the component that uses them, and all three before the first input.
const auto& shades =
    engine::reflect::RegisterEnum<Shade>("Fuzz::Shade", {{"Dark", Shade::Dark}, {"Light", Shade::Light}});
const auto gemType =
    engine::reflect::Register<Gem>("Fuzz::Gem").Field("value", &Gem::value).Field("next", &Gem::next);
const auto thingType = engine::reflect::Register<Thing>("Fuzz::Thing")
                           .Field("count", &Thing::count)
                           .Field("speed", &Thing::speed)
                           .Field("label", &Thing::label)
                           .Field("shade", &Thing::shade)
                           .Field("offset", &Thing::offset)
                           .Field("turn", &Thing::turn)
                           .Field("tint", &Thing::tint)
                           .Field("numbers", &Thing::numbers)
                           .Field("other", &Thing::other)
                           .Field("thing", &Thing::thing)
                           .Field("gem", &Thing::gem)
                           .Field("others", &Thing::others)
                           .Field("fired", &Thing::fired)
                           .Field("counted", &Thing::counted)
                           .Operation("Add", &Thing::Add)
                           .Operation("Name", &Thing::Name);

// Writes the content folder on the first call and returns the same path afterwards, so the inputs
// of one process share the files and pay for the disk work once.
const std::filesystem::path& Folder() {
    static const std::filesystem::path root = [] {
        engine::log::SetConsoleEnabled(false);
        const auto dir = std::filesystem::temp_directory_path() / "vorthanix-fuzz-content";
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "assets/gems");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a loader opens it. The reference "b" is the template's own id: the copied component has
        // to point at itself.
        std::ofstream(dir / "templates/Box.json")
            << R"({"name": "Box", "id": "b", "components": [{"type": "Fuzz::Thing", "thing": {"ref": "b"}}]})";
        // Red names itself as its next asset, the shortest possible cycle.
        std::ofstream(dir / "assets/gems/Red.json")
            << R"({"type": "Fuzz::Gem", "next": {"asset": "gems/Red"}})";
        return dir;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes carry no terminator; passing the size also keeps zero bytes inside the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::content::ContentFolder folder(Folder());
    engine::Scene scene("Fuzz");
    try {
        folder.LoadSceneText(text, "fuzz.json", scene);
    } catch (const engine::content::ContentError& e) {
        // ContentError is the one accepted way to fail, and it must carry at least one line; an
        // exception of another type escapes and ends the run.
        if (e.lines().empty()) std::abort();  // a failure always says why
        return 0;
    }
    const std::string dump = engine::content::DumpScene(scene, &folder);
    // Named like the first scene, so the name cannot make the two dumps differ.
    engine::Scene again("Fuzz");
    const std::string written = engine::content::WriteSceneJson(scene, &folder);
    // Outside the try on purpose: text the writer produced must load, so a ContentError here
    // escapes and counts as a failure.
    folder.LoadSceneText(written, "written.json", again);
    // Dumps are compared rather than the JSON, so the input may be spelled differently from what
    // the writer produces.
    if (const std::string second = engine::content::DumpScene(again, &folder); second != dump) {
        std::fprintf(stderr, "written:\n%s\nfirst dump:\n%s\nsecond dump:\n%s\n", written.c_str(),
                     dump.c_str(), second.c_str());
        std::abort();
    }
    return 0;
}
