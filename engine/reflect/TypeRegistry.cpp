#include "engine/reflect/TypeRegistry.h"

#include <cmath>

namespace engine::reflect {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    for (auto& existing : m_types)
        if (existing->name == name || existing->type == type) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    m_types.push_back(std::move(info));
    return *m_types.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : m_types)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& t : m_types)
        if (t->type == type) return t.get();
    return nullptr;
}

const TypeInfo* TypeInfo::base() const {
    return baseType == typeid(void) ? nullptr : TypeRegistry::Get().Find(baseType);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& op : t->operations)
            if (op.name == operation) return &op;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

namespace {
// Widens or narrows a constant to the kind an operation takes, refusing conversions that lose anything.
bool Convert(const Value& from, ArgKind to, Value& out) {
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
        if (std::floor(f) != f) return false;
        out = static_cast<int>(f);
        return true;
    }
    if (to == ArgKind::Object && kind == ArgKind::None) {
        out = Ref<Object>{};
        return true;
    }
    return false;
}
}  // namespace

void Invoke(Object& self, const TypeInfo& type, std::string_view operation, const Value& argument) {
    const OperationInfo* op = type.FindOperation(operation);
    if (!op) throw ArgumentError(type.name + " has no operation " + std::string(operation), "operation");
    Value converted;
    if (!Convert(argument, op->argument, converted))
        throw ArgumentError(type.name + "." + op->name + " takes " + ArgKindName(op->argument) + ", not " +
                                ArgKindName(KindOf(argument)),
                            "argument");
    op->invoke(self, converted);
}

}  // namespace engine::reflect
