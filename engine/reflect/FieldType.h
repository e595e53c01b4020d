#pragma once
// How a reflected field's C++ type is read, written, copied and walked without knowing the type: one
// FieldType per C++ type, made on first use by FieldTypeOf<F>(). Content loading, template copying, the
// scenario runner and `dump` work through it. Game code never needs this header directly; it comes with
// Register<T>::Field.
//
// Supported field types: bool, integers, float, double, std::string, enums, glm::vec2/vec3/vec4, glm::quat,
// engine::Color, std::vector of any supported type, engine::Ref<T> (T a scene object, a component, a data
// asset or any Object), engine::EventList<> / EventList<A>, and plain records (structs that register
// their own fields with Register<R>).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/Value.h"

namespace engine::reflect {

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    List,
    Ref,
    EventList,
    Record
};

struct FieldType {
    FieldKind kind = FieldKind::Bool;
    std::type_index cppType{typeid(void)};

    // Int and Enum: any integral or enum type, seen as 64-bit; `minInt`..`maxInt` is the type's range.
    std::int64_t (*getInt)(const void* field) = nullptr;
    void (*setInt)(void* field, std::int64_t value) = nullptr;
    std::int64_t minInt = 0;
    std::int64_t maxInt = 0;
    // Float: float or double, seen as double.
    double (*getFloat)(const void* field) = nullptr;
    void (*setFloat)(void* field, double value) = nullptr;
    bool singlePrecision = true;

    // List: a std::vector of `element`.
    const FieldType* element = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;

    // Ref: `target` is T of Ref<T>. setRef refuses (false) an object that is not a T; accepts says whether
    // an object is one.
    std::type_index target{typeid(void)};
    Object* (*getRef)(const void* field) = nullptr;
    bool (*setRef)(void* field, Object* object) = nullptr;
    bool (*accepts)(const Object* object) = nullptr;

    // EventList: its stored calls and the number (0 or 1) and kind of its event's arguments.
    std::vector<StoredCall>* (*calls)(void* field) = nullptr;
    int eventArgumentCount = 0;
    ArgKind eventArgument = ArgKind::None;

    // Assignment of a whole field where the C++ type allows it; null for records and event lists that
    // cannot be copied whole (they are copied member by member).
    void (*copy)(void* destination, const void* source) = nullptr;
};

template <typename F>
const FieldType& FieldTypeOf();

namespace detail {
template <typename F>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <typename F>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename F>
struct IsEventList : std::false_type {};
template <typename... A>
struct IsEventList<EventList<A...>> : std::true_type {
    static constexpr int count = sizeof...(A);
    static constexpr ArgKind kind() {
        if constexpr (sizeof...(A) == 0)
            return ArgKind::None;
        else
            return ArgKindFor<A...>();
    }
};

template <typename F>
FieldType MakeFieldType() {
    FieldType t;
    t.cppType = typeid(F);
    if constexpr (std::is_copy_assignable_v<F>)
        t.copy = [](void* d, const void* s) { *static_cast<F*>(d) = *static_cast<const F*>(s); };

    if constexpr (std::is_same_v<F, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_integral_v<F> || std::is_enum_v<F>) {
        using Raw = std::conditional_t<std::is_enum_v<F>, std::underlying_type<F>, std::type_identity<F>>;
        using I = typename Raw::type;
        static_assert(sizeof(I) < 8 || std::is_signed_v<I>, "unsigned 64-bit fields are not supported");
        t.kind = std::is_enum_v<F> ? FieldKind::Enum : FieldKind::Int;
        t.getInt = [](const void* f) { return static_cast<std::int64_t>(*static_cast<const F*>(f)); };
        t.setInt = [](void* f, std::int64_t v) { *static_cast<F*>(f) = static_cast<F>(v); };
        t.minInt = static_cast<std::int64_t>(std::numeric_limits<I>::min());
        t.maxInt = static_cast<std::int64_t>(std::numeric_limits<I>::max());
    } else if constexpr (std::is_floating_point_v<F>) {
        t.kind = FieldKind::Float;
        t.singlePrecision = std::is_same_v<F, float>;
        t.getFloat = [](const void* f) { return static_cast<double>(*static_cast<const F*>(f)); };
        t.setFloat = [](void* f, double v) { *static_cast<F*>(f) = static_cast<F>(v); };
    } else if constexpr (std::is_same_v<F, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<F, glm::vec2>) {
        t.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<F, glm::vec3>) {
        t.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<F, glm::vec4>) {
        t.kind = FieldKind::Vec4;
    } else if constexpr (std::is_same_v<F, glm::quat>) {
        t.kind = FieldKind::Quat;
    } else if constexpr (std::is_same_v<F, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (IsVector<F>::value) {
        using E = typename IsVector<F>::Element;
        static_assert(!std::is_same_v<E, bool>,
                      "use std::vector<int> or a record instead of std::vector<bool>");
        t.kind = FieldKind::List;
        t.element = &FieldTypeOf<E>();
        t.size = [](const void* l) { return static_cast<const F*>(l)->size(); };
        t.resize = [](void* l, std::size_t n) { static_cast<F*>(l)->resize(n); };
        t.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<F*>(l))[i]; };
    } else if constexpr (IsRef<F>::value) {
        using T = typename IsRef<F>::Target;
        static_assert(std::is_base_of_v<Object, T>, "Ref fields point at engine objects");
        t.kind = FieldKind::Ref;
        t.target = typeid(T);
        t.getRef = [](const void* f) -> Object* { return static_cast<const F*>(f)->get(); };
        t.setRef = [](void* f, Object* o) {
            T* typed = o ? dynamic_cast<T*>(o) : nullptr;
            if (o && !typed) return false;
            *static_cast<F*>(f) = typed;
            return true;
        };
        t.accepts = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    } else if constexpr (IsEventList<F>::value) {
        t.kind = FieldKind::EventList;
        t.calls = [](void* f) { return &static_cast<F*>(f)->calls; };
        t.eventArgumentCount = IsEventList<F>::count;
        t.eventArgument = IsEventList<F>::kind();
    } else {
        static_assert(std::is_class_v<F> && !std::is_pointer_v<F>,
                      "unsupported field type: use a supported type, a Ref<T> or a registered record");
        t.kind = FieldKind::Record;  // its fields are found by cppType in the type registry
    }
    return t;
}
}  // namespace detail

template <typename F>
const FieldType& FieldTypeOf() {
    static const FieldType type = detail::MakeFieldType<F>();
    return type;
}

}  // namespace engine::reflect
