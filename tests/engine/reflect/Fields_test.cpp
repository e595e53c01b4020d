// Field registration: every supported C++ type gets the right kind, fields are found through registered
// bases, enums carry their names, and registration mistakes are caught.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Asset.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
using namespace engine;
using namespace engine::reflect;

// The values start at 1 and leave a gap, so a lookup by position instead of by value would show: 5
// is Angry although it is the second entry, and 2 has no name at all.
enum class Mood { Calm = 1, Angry = 5 };

struct Reward {
    int coins = 0;
    std::string label;
};

class Chest : public Asset {
public:
    int price = 10;
};

class BaseProbe : public Component {
public:
    float speed = 1.5f;
};

// Its own five fields are registered on this type; speed is reached only through
// Base<BaseProbe>(), which the lookup by name and the field order below depend on.
class FieldProbe : public BaseProbe {
public:
    int count = 3;
    Mood mood = Mood::Calm;
    std::vector<Reward> rewards;
    Ref<Chest> chest;
    EventList<float> changed;
};

// The documented way to register private fields: a static member defined in the class's own file.
class Secretive : public Component {
public:
    int shown() const { return m_Hidden; }

private:
    int m_Hidden = 2;
    static const Register<Secretive> s_registration;
};
// As the initialiser of a static member this has the class's own access, so it may take the
// address of the private m_Hidden. It runs during static initialisation, before a test body looks
// the type up.
const Register<Secretive> Secretive::s_registration =
    Register<Secretive>("Tests::Secretive").Field("m_Hidden", &Secretive::m_Hidden);

// Has no Register call of its own, so the Holder field of this type is a record the registry
// cannot resolve. Registering it would take away the problem that RegistrationMistakesAreReported
// looks for.
struct Unregistered {
    int x = 0;
};
struct Holder {
    Unregistered inner;
};

// Held as a reference, not a copy, because EnumsKnowTheirNames compares its address with the
// pointer FindEnum returns.
const auto& moodNames = RegisterEnum<Mood>("Tests::Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
const auto rewardType =
    Register<Reward>("Tests::Reward").Field("coins", &Reward::coins).Field("label", &Reward::label);
const auto chestType = Register<Chest>("Tests::Chest").Field("price", &Chest::price);
const auto baseType = Register<BaseProbe>("Tests::BaseProbe").Field("speed", &BaseProbe::speed);
// Namespace objects of one file are initialised from top to bottom, so Mood, Reward, Chest and
// BaseProbe are registered before this chain uses them.
const auto probeType = Register<FieldProbe>("Tests::FieldProbe")
                           .Base<BaseProbe>()
                           .Field("count", &FieldProbe::count)
                           .Field("mood", &FieldProbe::mood)
                           .Field("rewards", &FieldProbe::rewards)
                           .Field("chest", &FieldProbe::chest)
                           .Field("changed", &FieldProbe::changed);

TEST(Fields, EachSupportedTypeHasItsKind) {
    struct Case {
        const FieldType& type;
        FieldKind kind;
    };
    // Types of different width share a kind, such as int with std::int64_t and float with double;
    // what tells them apart is the range and precision checked after the loop.
    const Case cases[] = {
        {FieldTypeOf<bool>(), FieldKind::Bool},
        {FieldTypeOf<int>(), FieldKind::Int},
        {FieldTypeOf<std::int64_t>(), FieldKind::Int},
        {FieldTypeOf<float>(), FieldKind::Float},
        {FieldTypeOf<double>(), FieldKind::Float},
        {FieldTypeOf<std::string>(), FieldKind::String},
        {FieldTypeOf<Mood>(), FieldKind::Enum},
        {FieldTypeOf<glm::vec2>(), FieldKind::Vec2},
        {FieldTypeOf<glm::vec3>(), FieldKind::Vec3},
        {FieldTypeOf<glm::vec4>(), FieldKind::Vec4},
        {FieldTypeOf<glm::quat>(), FieldKind::Quat},
        {FieldTypeOf<Color>(), FieldKind::Color},
        {FieldTypeOf<std::vector<Ref<SceneObject>>>(), FieldKind::List},
        {FieldTypeOf<Ref<Component>>(), FieldKind::Ref},
        {FieldTypeOf<EventList<>>(), FieldKind::EventList},
        {FieldTypeOf<Reward>(), FieldKind::Record},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.type.kind, c.kind) << c.type.cppType.name();
    EXPECT_EQ(FieldTypeOf<std::vector<Ref<SceneObject>>>().element->kind, FieldKind::Ref);
    EXPECT_EQ(FieldTypeOf<short>().maxInt, 32767);
    EXPECT_FALSE(FieldTypeOf<double>().singlePrecision);
    EXPECT_EQ(FieldTypeOf<EventList<float>>().eventArgument, ArgKind::Float);
    EXPECT_EQ(FieldTypeOf<EventList<>>().eventArgumentCount, 0);
}

TEST(Fields, FoundByNameThroughTheRegisteredBase) {
    SceneObject object("Probe");
    FieldProbe& probe = object.AddComponent<FieldProbe>();
    const TypeInfo& type = *TypeRegistry::Get().TypeOf(probe);
    EXPECT_EQ(type.category, TypeCategory::Component);
    // Field addresses are worked out from this untyped pointer, so it has to come from the same
    // TypeInfo that is then searched.
    void* self = type.fromObject(probe);

    BoundField speed = FindField(type, self, "speed");
    ASSERT_TRUE(speed);
    // The setter takes a double whatever the field's width; here it narrows 4.0 into the float
    // member.
    speed.info->type->setFloat(speed.address, 4.0);
    EXPECT_FLOAT_EQ(probe.speed, 4.0f);
    EXPECT_FALSE(FindField(type, self, "missing"));

    Secretive secretive;
    const TypeInfo& secretType = *TypeRegistry::Get().TypeOf(secretive);
    BoundField hidden = FindField(secretType, secretType.fromObject(secretive), "m_Hidden");
    ASSERT_TRUE(hidden);
    hidden.info->type->setInt(hidden.address, 9);
    EXPECT_EQ(secretive.shown(), 9);

    // The base's fields come first, then the type's own in the order of their Field calls.
    std::vector<std::string> names;
    ForEachField(type, self, [&](const FieldInfo& f, void*) { names.push_back(f.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "count", "mood", "rewards", "chest", "changed"}));

    // A list of records grows and its elements' fields are reached through the record's registration.
    BoundField rewards = FindField(type, self, "rewards");
    // Growing the list can move its elements, so element addresses are taken only after the
    // resize.
    rewards.info->type->resize(rewards.address, 2);
    const TypeInfo* reward = RecordType(*rewards.info->type->element);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->category, TypeCategory::Record);
    // The element's address plays the part that self plays for the probe: the record's fields are
    // bound relative to it, so writing through coins changes rewards[1] and not rewards[0].
    BoundField coins = FindField(*reward, rewards.info->type->at(rewards.address, 1), "coins");
    coins.info->type->setInt(coins.address, 7);
    EXPECT_EQ(probe.rewards[1].coins, 7);
}

TEST(Fields, RefsRefuseObjectsOfAnotherType) {
    Chest chest;
    SceneObject object("Other");
    FieldProbe& probe = object.AddComponent<FieldProbe>();
    const FieldType& type = FieldTypeOf<Ref<Chest>>();
    EXPECT_TRUE(type.setRef(&probe.chest, &chest));
    EXPECT_EQ(type.getRef(&probe.chest), &chest);
    // A refused object leaves the reference as it was, so the chest set before is still there;
    // null is accepted and empties it.
    EXPECT_FALSE(type.setRef(&probe.chest, &object));
    EXPECT_EQ(probe.chest.get(), &chest);
    EXPECT_TRUE(type.setRef(&probe.chest, nullptr));
    EXPECT_TRUE(probe.chest.empty());
    EXPECT_EQ(TypeRegistry::Get().Find("Tests::Chest")->category, TypeCategory::Asset);
}

TEST(Fields, EnumsKnowTheirNames) {
    const EnumInfo* mood = TypeRegistry::Get().FindEnum(typeid(Mood));
    ASSERT_EQ(mood, &moodNames);
    EXPECT_EQ(*mood->NameOf(5), "Angry");
    EXPECT_EQ(*mood->ValueOf("Calm"), 1);
    // Both lookups return a pointer that is null when nothing matches, so a caller must check
    // before dereferencing it.
    EXPECT_EQ(mood->NameOf(2), nullptr);
    EXPECT_EQ(mood->ValueOf("Sleepy"), nullptr);
}

TEST(Fields, RegistrationMistakesAreReported) {
    // The registration outlives this temporary Register object, which is gone by the time Validate
    // runs.
    Register<Holder>("Tests::Holder").Field("inner", &Holder::inner);
    bool reported = false;
    // Validate may list other problems too, so one matching message among them is enough.
    for (const std::string& problem : TypeRegistry::Get().Validate())
        reported |= problem.find("record type used in a field is not registered") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_THROW(Register<BaseProbe>("Tests::BaseProbe").Field("enabled", &BaseProbe::speed),
                 std::logic_error);
}

}  // namespace
