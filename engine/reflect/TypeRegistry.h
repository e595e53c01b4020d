#pragma once
// Registered types: each component and data-asset type registers once, by its qualified name, how to make
// one and its bindable operations (no argument, or one constant argument). Designer event lists and
// scripts call operations by name through it.
//
//   static const auto registration = engine::reflect::Register<LevelManagerNew>("LevelManagerNew")
//                                        .Operation("Win", &LevelManagerNew::Win)
//                                        .Operation("SetLevel", &LevelManagerNew::SetLevel);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/reflect/Value.h"

namespace engine::reflect {

struct OperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    std::function<void(Object& self, const Value& argument)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::type_index baseType{typeid(void)};
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract types
    std::vector<OperationInfo> operations;

    const TypeInfo* base() const;
    // This type's operation or the nearest base's.
    const OperationInfo* FindOperation(std::string_view operation) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    TypeInfo& Add(std::string name, std::type_index type);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return m_types; }

private:
    std::vector<std::unique_ptr<TypeInfo>> m_types;
};

// Invokes `operation` of `self` with `argument`, converting numbers and booleans where that loses nothing.
// Throws ArgumentError naming the operation when it is unknown or the argument does not fit.
void Invoke(Object& self, const TypeInfo& type, std::string_view operation, const Value& argument);

namespace detail {
template <typename A>
constexpr ArgKind KindFor() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else
        return ArgKind::Object;
}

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
}  // namespace detail

template <typename T>
class Register {
public:
    explicit Register(std::string name) : m_info(TypeRegistry::Get().Add(std::move(name), typeid(T))) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            m_info.create = [] { return std::make_unique<T>(); };
    }
    template <typename B>
    Register& Base() {
        static_assert(std::is_base_of_v<B, T>);
        m_info.baseType = typeid(B);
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
        m_info.operations.push_back(
            {std::move(name), detail::KindFor<A>(),
             [op](Object& self, const Value& v) { (dynamic_cast<T&>(self).*op)(detail::ArgumentAs<A>(v)); }});
        return *this;
    }
    TypeInfo& info() { return m_info; }

private:
    TypeInfo& m_info;
};

}  // namespace engine::reflect
