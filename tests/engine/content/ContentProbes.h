/*
 * Gives the tests an asset, two components, a value struct and an enum with which to try reading,
 * writing and calling by name. RegisterProbes ties each to a name such as "Probes::Chest"; content
 * text uses the strings given there, so it has to run before content that names these types is
 * loaded. Chest and Counter also count the calls of their hooks, which lets a test see whether and
 * how often a load ran them. WriteFile then puts content text on disk.
 */
#pragma once
// Small registered types for the content, template and reflection tests, and a content folder on disk.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/object/Asset.h"
#include "engine/object/Component.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"

namespace probes {

// The gap between the values is useful: 2 lies in the range but names no mood, so a reader has to
// check against the list.
enum class Mood : std::int32_t { Calm = 0, Angry = 4 };

// A plain value held inside a component, both on its own and in a list.
struct Reward {
    int coins = 0;
    std::string label;
};

class Chest : public engine::Asset {
public:
    int price = 10;
    engine::Ref<Chest> upgrade;
    // Not registered, so content cannot set it; it tells how often the hook ran.
    int afterLoads = 0;

    void OnAfterLoad() override {
        // Counted before the check, so a refused chest counts too.
        ++afterLoads;
        if (price < 0) throw std::invalid_argument("a chest's price cannot be negative");
    }
};

// Bindable operations, and a record of what its creation step saw.
class Counter : public engine::Component {
public:
    int count = 0;
    float step = 1;
    std::string lastWord;
    engine::Ref<engine::SceneObject> lastObject;
    int creations = 0;  // not reflected
    // Stays -1 until the creation step copies count, which shows whether the fields had been
    // filled in by then. Not registered either.
    int countAtCreation = -1;

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Scale(float f) { step *= f; }
    void Say(std::string word) { lastWord = std::move(word); }
    void Pick(engine::SceneObject* object) { lastObject = object; }

protected:
    void CreationStep() override {
        ++creations;
        countAtCreation = count;
    }
};

// Puts many kinds of field on one component, so that a single object in a content file can
// exercise them all.
class Probe : public engine::Component {
public:
    bool flag = false;
    int number = 0;
    std::int16_t small = 0;
    double precise = 0;
    float speed = 1;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tint;
    std::vector<int> numbers;
    std::vector<Reward> rewards;
    Reward best;
    engine::Ref<engine::SceneObject> friendObject;
    engine::Ref<Counter> counter;
    // Takes a component of any type, so a reference to an object also has to say which component
    // is meant.
    engine::Ref<engine::Component> anyComponent;
    engine::Ref<Chest> chest;
    // The same type as friendObject, but the tests point it at a template rather than at an object
    // of the scene.
    engine::Ref<engine::SceneObject> prefab;
    std::vector<engine::Ref<engine::SceneObject>> others;
    engine::EventList<> fired;
    engine::EventList<int> counted;
};

// Registers the probe types once, whichever test file asks first.
inline void RegisterProbes() {
    using engine::reflect::Register;
    // A static local of an inline function is one object for the whole program and is initialised
    // once, even with several threads, so no type is registered twice. The lambda returns a value
    // only to have something to store.
    static const bool once = [] {
        engine::reflect::RegisterEnum<Mood>("Probes::Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        Register<Reward>("Probes::Reward").Field("coins", &Reward::coins).Field("label", &Reward::label);
        Register<Chest>("Probes::Chest").Field("price", &Chest::price).Field("upgrade", &Chest::upgrade);
        Register<Counter>("Probes::Counter")
            .Field("count", &Counter::count)
            .Field("step", &Counter::step)
            .Field("lastWord", &Counter::lastWord)
            .Field("lastObject", &Counter::lastObject)
            .Operation("Bump", &Counter::Bump)
            .Operation("Add", &Counter::Add)
            .Operation("Scale", &Counter::Scale)
            .Operation("Say", &Counter::Say)
            .Operation("Pick", &Counter::Pick);
        // The strings are the keys used in content files; changing one breaks the test texts that
        // use it.
        Register<Probe>("Probes::Probe")
            .Field("flag", &Probe::flag)
            .Field("number", &Probe::number)
            .Field("small", &Probe::small)
            .Field("precise", &Probe::precise)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("mood", &Probe::mood)
            .Field("v2", &Probe::v2)
            .Field("v3", &Probe::v3)
            .Field("v4", &Probe::v4)
            .Field("turn", &Probe::turn)
            .Field("tint", &Probe::tint)
            .Field("numbers", &Probe::numbers)
            .Field("rewards", &Probe::rewards)
            .Field("best", &Probe::best)
            .Field("friendObject", &Probe::friendObject)
            .Field("counter", &Probe::counter)
            .Field("anyComponent", &Probe::anyComponent)
            .Field("chest", &Probe::chest)
            .Field("prefab", &Probe::prefab)
            .Field("others", &Probe::others)
            .Field("fired", &Probe::fired)
            .Field("counted", &Probe::counted);
        return true;
    }();
    (void)once;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Opening a stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode writes the text byte for byte on every platform. The temporary stream closes at
    // the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace probes
