#pragma once
// Registered types: each component type, data-asset type and plain record registers once, by its qualified
// name, how to make one, its fields (by the names the content files use) and its bindable operations (no
// argument, or one constant int, float, bool, string or object argument). Content loading, template
// copying, designer event lists and the scenario runner all work through these registrations.
//
//   // LevelManager.cpp, beside the class
//   static const auto registration =
//       engine::reflect::Register<LevelManager>("TowerDefense::Level::LevelManager")
//           .Field("levelTime", &LevelManager::levelTime)      // float, int, bool, std::string, double
//           .Field("state", &LevelManager::state)              // an enum (names below)
//           .Field("homeBases", &LevelManager::homeBases)      // std::vector<Ref<HomeBase>>
//           .Field("levelList", &LevelManager::levelList)      // Ref<LevelList>, a data asset
//           .Field("waveTemplate", &LevelManager::waveTemplate) // Ref<SceneObject> to a template's top
//           .Field("levelCompleted", &LevelManager::levelCompleted) // EventList<> of stored calls
//           .Operation("Win", &LevelManager::Win)
//           .Operation("SetLevel", &LevelManager::SetLevel);
//   static const auto& stateNames = engine::reflect::RegisterEnum<LevelState>(
//       "TowerDefense::Level::LevelState", {{"Intro", LevelState::Intro}, {"Building",
//       LevelState::Building}});
//
// A subclass names its registered base with .Base<B>(): it inherits the base's fields and operations.
// Plain records (structs kept in fields and lists) register the same way, fields only:
//   static const auto item = engine::reflect::Register<LevelItem>("Core::Game::LevelItem")
//                                .Field("id", &LevelItem::id).Field("sceneName", &LevelItem::sceneName);
// Data assets are types derived from engine::Asset, registered like components.
//
// Private fields (m_CurrentPage) are registered where the class can see them: declare
// `static const engine::reflect::Register<Menu> s_registration;` in the class and define it in the .cpp as
// `const engine::reflect::Register<Menu> Menu::s_registration = engine::reflect::Register<Menu>("Menu")...;`.
//
// Component fields cannot be called "type" or "enabled": those keys of a component in a content file say
// its type and its enabled flag.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/reflect/FieldType.h"
#include "engine/reflect/Value.h"

namespace engine {
class Component;
class Asset;
class SceneObject;
}  // namespace engine

namespace engine::reflect {

struct OperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    std::function<void(Object& self, const Value& argument)> invoke;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    // The field inside an instance of the type that registered it.
    std::function<void*(void* self)> address;
};

// What a registered type is, which decides how content files hold it.
enum class TypeCategory { Component, Asset, Record, Other };

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::type_index baseType{typeid(void)};
    TypeCategory category = TypeCategory::Other;
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract types and records
    // The instance as this type (for Object types); null when `object` is not one.
    void* (*fromObject)(Object& object) = nullptr;
    // An instance of this type as its registered base.
    void* (*toBase)(void* self) = nullptr;
    std::vector<OperationInfo> operations;
    std::vector<FieldInfo> fields;  // this type's own, in registration order
    // The source file that registered the type, as the compiler named it (tells the game's types apart).
    std::string sourceFile;

    const TypeInfo* base() const;
    // This type's operation or the nearest base's.
    const OperationInfo* FindOperation(std::string_view operation) const;
    bool IsA(const TypeInfo& other) const;
};

// A reflected field of one instance: what it is and where it lives.
struct BoundField {
    const FieldInfo* info = nullptr;
    void* address = nullptr;
    explicit operator bool() const { return info != nullptr; }
};

// The names of an enum type's values; fields of enums without names read and write plain numbers.
struct EnumInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::vector<std::pair<std::string, std::int64_t>> values;

    const std::string* NameOf(std::int64_t value) const;
    const std::int64_t* ValueOf(std::string_view name) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    TypeInfo& Add(std::string name, std::type_index type);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered type of an object's dynamic type, or nullptr.
    const TypeInfo* TypeOf(const Object& object) const { return Find(typeid(object)); }
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return m_types; }

    EnumInfo& AddEnum(std::string name, std::type_index type);
    const EnumInfo* FindEnum(std::type_index type) const;

    // Problems of the registrations as a whole, one line each: record and base types that were used but
    // never registered, fields registered twice.
    std::vector<std::string> Validate() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string_view, TypeInfo*> m_byName;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
    std::vector<std::unique_ptr<EnumInfo>> m_enums;
};

// Invokes `operation` of `self` with `argument`, converting numbers and booleans where that loses nothing.
// Throws ArgumentError naming the operation when it is unknown or the argument does not fit.
void Invoke(Object& self, const TypeInfo& type, std::string_view operation, const Value& argument);
// Whether `argument` fits an operation taking `kind` (the same conversions as Invoke).
bool Fits(const Value& argument, ArgKind kind);
// `argument` as an operation taking `kind` takes it, into `out`; false when it does not fit.
bool ConvertArgument(const Value& argument, ArgKind kind, Value& out);

// Every reflected field of `self` (an instance of `type`), the base type's first. `self` points at the
// instance as `type` (see TypeInfo::fromObject).
void ForEachField(const TypeInfo& type, void* self,
                  const std::function<void(const FieldInfo&, void*)>& visit);
// The field called `name` of `self` (as `type`), searching the bases too; empty when there is none.
BoundField FindField(const TypeInfo& type, void* self, std::string_view name);
// The registered fields of a record type; nullptr when the record was never registered.
const TypeInfo* RecordType(const FieldType& type);
// The registered name of a C++ type, else its demangled C++ name (for messages).
std::string TypeLabel(std::type_index type);
// The first live component of `object` whose registered type is `type` or derives from it.
Component* FindComponent(const SceneObject& object, const TypeInfo& type);

namespace detail {
template <typename A>
A ArgumentAs(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_pointer_v<D>) {
        using Target = std::remove_pointer_t<D>;
        const Ref<Object>* ref = std::get_if<Ref<Object>>(&v);
        if (!ref || !ref->get()) return nullptr;
        auto* target = dynamic_cast<Target*>(ref->get());
        if (!target) throw InvalidCastError("the object argument is not of the type the operation takes");
        return target;
    } else {
        return std::get<D>(v);
    }
}
void CheckFieldName(const TypeInfo& type, const std::string& field);
}  // namespace detail

template <typename T>
class Register {
public:
    explicit Register(std::string name, std::source_location where = std::source_location::current())
        : m_info(TypeRegistry::Get().Add(std::move(name), typeid(T))) {
        m_info.sourceFile = where.file_name();
        if constexpr (std::is_base_of_v<Object, T>) {
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                m_info.create = [] { return std::make_unique<T>(); };
            m_info.fromObject = [](Object& o) -> void* { return dynamic_cast<T*>(&o); };
            if constexpr (std::is_base_of_v<Component, T>)
                m_info.category = TypeCategory::Component;
            else if constexpr (std::is_base_of_v<Asset, T>)
                m_info.category = TypeCategory::Asset;
        } else {
            m_info.category = TypeCategory::Record;
        }
    }
    template <typename B>
    Register& Base() {
        static_assert(std::is_base_of_v<B, T>);
        m_info.baseType = typeid(B);
        m_info.toBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
        return *this;
    }
    // A field of T (or of one of its unregistered bases) under the name content files use.
    template <typename C, typename F>
    Register& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        detail::CheckFieldName(m_info, name);
        m_info.fields.push_back({std::move(name), &FieldTypeOf<F>(), [member](void* self) -> void* {
                                     return &(static_cast<C*>(static_cast<T*>(self))->*member);
                                 }});
        return *this;
    }
    template <typename C>
    Register& Operation(std::string name, void (C::*op)()) {
        m_info.operations.push_back({std::move(name), ArgKind::None,
                                     [op](Object& self, const Value&) { (dynamic_cast<T&>(self).*op)(); }});
        return *this;
    }
    template <typename C, typename A>
    Register& Operation(std::string name, void (C::*op)(A)) {
        m_info.operations.push_back({std::move(name), ArgKindFor<A>(), [op](Object& self, const Value& v) {
                                         (dynamic_cast<T&>(self).*op)(detail::ArgumentAs<A>(v));
                                     }});
        return *this;
    }
    TypeInfo& info() { return m_info; }

private:
    TypeInfo& m_info;
};

// Registers the names of an enum's values (the names content files and scripts use).
template <typename E>
EnumInfo& RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    EnumInfo& info = TypeRegistry::Get().AddEnum(std::move(name), typeid(E));
    info.values.clear();
    for (const auto& [valueName, value] : values)
        info.values.emplace_back(valueName, static_cast<std::int64_t>(value));
    return info;
}

}  // namespace engine::reflect
