/*
 * Keeps the table of reflected types and enums and answers questions from it by name or by C++
 * type. Registration fills the table through Add and AddEnum; Validate then checks that the
 * entries fit together, which matters because bases and records are linked by type_index and
 * looked up only when needed. Field walks, operation lookup and type tests all climb the chain
 * given by TypeInfo::base(). Stored calls end in Invoke, which finds the operation, converts the
 * constant argument and only then runs it.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/object/SceneObject.h"

namespace engine::reflect {

TypeRegistry& TypeRegistry::Get() {
    // Never torn down: it lives as long as the program, and freeing its thousands of entries one by one at
    // exit would only slow every run's end.
    static TypeRegistry* const registry = new TypeRegistry;
    return *registry;
}

// Registering a known type or a taken name hands back the existing entry unchanged, and the new
// arguments are dropped. Entries are held by unique_ptr, so the references returned here and the
// pointers in both maps stay valid as m_types grows.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    if (auto it = m_byType.find(type); it != m_byType.end()) return *it->second;
    if (auto it = m_byName.find(name); it != m_byName.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    TypeInfo& added = *info;
    m_types.push_back(std::move(info));
    m_byName.emplace(added.name, &added);
    m_byType.emplace(type, &added);
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

EnumInfo& TypeRegistry::AddEnum(std::string name, std::type_index type) {
    for (auto& existing : m_enums)
        if (existing->type == type) return *existing;
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    info->type = type;
    m_enums.push_back(std::move(info));
    return *m_enums.back();
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    for (const auto& e : m_enums)
        if (e->type == type) return e.get();
    return nullptr;
}

// When several names share a value, the one listed first wins. The pointer leads into `values`, so
// it lasts only as long as that list is left alone.
const std::string* EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [name, v] : values)
        if (v == value) return &name;
    return nullptr;
}

const std::int64_t* EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& [n, v] : values)
        if (n == name) return &v;
    return nullptr;
}

namespace {
// Record types reached through the fields of `type`, lists included.
void CollectRecords(const FieldType& type, std::set<std::type_index>& out) {
    // There is no descent into the record's own fields: a registered record is itself an entry of
    // m_types, so Validate scans it there.
    if (type.kind == FieldKind::Record) out.insert(type.cppType);
    if (type.kind == FieldKind::List) CollectRecords(*type.element, out);
}
}  // namespace

std::vector<std::string> TypeRegistry::Validate() const {
    std::vector<std::string> problems;
    std::set<std::type_index> records;
    for (const auto& t : m_types) {
        if (t->baseType != typeid(void) && !Find(t->baseType))
            problems.push_back(t->name + ": its base type is not registered");
        // Starts empty for each type and covers its whole base chain, so a derived field that
        // reuses a base field's name is reported too.
        std::set<std::string_view> seen;
        for (const TypeInfo* owner = t.get(); owner; owner = owner->base())
            for (const auto& f : owner->fields) {
                if (!seen.insert(f.name).second)
                    problems.push_back(t->name + ": field " + f.name + " is registered twice");
                CollectRecords(*f.type, records);
            }
    }
    for (const auto& record : records)
        if (!Find(record))
            problems.push_back(std::string("a record type used in a field is not registered: ") +
                               record.name());
    return problems;
}

// Null both for a type without a base (typeid(void)) and for a base that isn't registered. Looking
// it up on every call lets a base be registered after its derived type.
const TypeInfo* TypeInfo::base() const {
    return baseType == typeid(void) ? nullptr : TypeRegistry::Get().Find(baseType);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& op : t->operations)
            if (op.name == operation) return &op;
    return nullptr;
}

// A type counts as its own kind. Comparing addresses is enough because the registry holds one
// TypeInfo per type.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

// Base fields are visited first, from the root down. toBase adjusts the pointer at each step,
// since a base part need not start at the same address as the whole object.
void ForEachField(const TypeInfo& type, void* self,
                  const std::function<void(const FieldInfo&, void*)>& visit) {
    if (const TypeInfo* base = type.base(); base && type.toBase)
        ForEachField(*base, type.toBase(self), visit);
    for (const auto& f : type.fields)
        visit(f, f.address(self));
}

// Searches from the derived type upwards, moving `self` along with the type. Without a toBase the
// pointer becomes null and the search ends with an empty result.
BoundField FindField(const TypeInfo& type, void* self, std::string_view name) {
    for (const TypeInfo* t = &type; t && self; t = t->base()) {
        for (const auto& f : t->fields)
            if (f.name == name) return {&f, f.address(self)};
        self = t->toBase ? t->toBase(self) : nullptr;
    }
    return {};
}

const TypeInfo* RecordType(const FieldType& type) {
    return TypeRegistry::Get().Find(type.cppType);
}

std::string TypeLabel(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Get().Find(type)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free once `name`
    // holds a copy; free accepts the null of a failed call.
    std::free(demangled);
    return name;
}

// Returns the first living component whose type is `type` or derives from it; components of
// unregistered types are passed over.
Component* FindComponent(const SceneObject& object, const TypeInfo& type) {
    for (const auto& component : object.components()) {
        if (!component->alive()) continue;
        const TypeInfo* actual = TypeRegistry::Get().TypeOf(*component);
        if (actual && actual->IsA(type)) return component.get();
    }
    return nullptr;
}

namespace detail {
void CheckFieldName(const TypeInfo& type, const std::string& field) {
    if (type.category == TypeCategory::Component && (field == "type" || field == "enabled"))
        throw std::logic_error(type.name + ": a component field cannot be called \"" + field + "\"");
}
}  // namespace detail

// Widens or narrows a constant to the kind an operation takes, refusing conversions that lose anything.
bool ConvertArgument(const Value& from, ArgKind to, Value& out) {
    const ArgKind kind = KindOf(from);
    if (kind == to || to == ArgKind::None) {
        out = from;
        return true;
    }
    if (to == ArgKind::Float && kind == ArgKind::Int) {
        out = static_cast<float>(std::get<int>(from));
        return true;
    }
    if (to == ArgKind::Int && kind == ArgKind::Float) {
        const float f = std::get<float>(from);
        // Only whole numbers pass: 3.0 becomes 3, 2.5 is refused. NaN fails the first test because
        // it never equals itself. The limit is the largest float below 2^31 (2^31 - 128); casting
        // anything larger to int would be undefined.
        if (std::floor(f) != f || std::fabs(f) > 2147483520.0f) return false;
        out = static_cast<int>(f);
        return true;
    }
    if (to == ArgKind::Object && kind == ArgKind::None) {
        out = Ref<Object>{};
        return true;
    }
    return false;
}

// A trial conversion, so its answer agrees with what Invoke will accept.
bool Fits(const Value& argument, ArgKind kind) {
    Value ignored;
    return ConvertArgument(argument, kind, ignored);
}

// Both checks throw ArgumentError before the operation runs, so a refused call leaves `self`
// untouched.
void Invoke(Object& self, const TypeInfo& type, std::string_view operation, const Value& argument) {
    const OperationInfo* op = type.FindOperation(operation);
    if (!op) throw ArgumentError(type.name + " has no operation " + std::string(operation), "operation");
    Value converted;
    if (!ConvertArgument(argument, op->argument, converted))
        throw ArgumentError(type.name + "." + op->name + " takes " + ArgKindName(op->argument) + ", not " +
                                ArgKindName(KindOf(argument)),
                            "argument");
    op->invoke(self, converted);
}
}  // namespace engine::reflect

namespace engine {

// The object model sits below reflection, so a component's registered name is answered here.
std::string Component::TypeName() const {
    // typeid(*this) gives the type of the actual component, not Component; unregistered types fall
    // back to TypeNameOf.
    const reflect::TypeInfo* type = reflect::TypeRegistry::Get().Find(typeid(*this));
    return type ? type->name : TypeNameOf(*this);
}

}  // namespace engine
