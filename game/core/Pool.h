#pragma once
// Object reuse. Pool<T> hands out elements made by its factory and takes them back; it only grows, one
// element at a time when empty. TessarComponentPool<C> pools components whose scene objects are active
// exactly while handed out; AutoComponentPrefabPool<C> fills itself with copies of a template.
//
// Misuse is a caller's mistake and raises: engine::ArgumentNullError "factory" for a pool without a
// factory, engine::InvalidOperationError for a factory that makes nothing and for returning an element
// that is not handed out. Once a pool has grown, Get and Return allocate nothing.
#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/object/Object.h"
#include "engine/object/TemplateCopy.h"
#include "engine/reflect/TypeRegistry.h"

namespace Core::Utilities {

namespace detail {
// The text form of an element in messages: an engine object's own, a number's digits, else nothing.
template <typename T>
std::string ElementText(const T& element) {
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<engine::Object, std::remove_pointer_t<T>>)
        return element ? element->ToString() : std::string();
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(element);
    else if constexpr (std::is_convertible_v<T, std::string>)
        return std::string(element);
    else
        return std::string();
}
// Whether a factory made nothing (an empty pointer).
template <typename T>
bool IsNothing(const T& element) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
        return element == nullptr;
    else
        return false;
}
template <typename T>
std::string ElementTypeName() {
    return engine::reflect::TypeLabel(typeid(std::remove_pointer_t<T>));
}
}  // namespace detail

template <typename T>
class Pool {
public:
    using Factory = std::function<T()>;
    using Action = std::function<void(T)>;

    // [Limit: factory present] else engine::ArgumentNullError("factory")
    Pool(Factory factory, Action reset, int initialCapacity)
        : m_Factory(std::move(factory)), m_Reset(std::move(reset)) {
        if (!m_Factory) throw engine::ArgumentNullError("factory");
        if (initialCapacity > 0) Grow(initialCapacity);
    }
    explicit Pool(Factory factory) : Pool(std::move(factory), nullptr, 0) {}
    Pool(Factory factory, int initialCapacity) : Pool(std::move(factory), nullptr, initialCapacity) {}
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    virtual T Get() { return Get(m_Reset); }
    // Hands out an element, applying `resetOverride` (when present) instead of the pool's reset action.
    virtual T Get(const Action& resetOverride) {
        if (m_Available.empty()) Grow(1);
        if (m_Available.empty()) throw engine::InvalidOperationError("Failed to grow pool");
        T element = std::move(m_Available.back());
        m_Available.pop_back();
        if (resetOverride) resetOverride(element);
        return element;
    }
    virtual bool Contains(const T& pooledItem) const {
        return std::find(m_All.begin(), m_All.end(), pooledItem) != m_All.end();
    }
    // Takes back a handed-out element. [Limit: handed out by this pool] else engine::InvalidOperationError
    virtual void Return(T pooledItem) {
        if (Contains(pooledItem) && !IsAvailable(pooledItem)) {
            ReturnToPoolInternal(std::move(pooledItem));
            return;
        }
        throw engine::InvalidOperationError("Trying to return an item to a pool that does not contain it: " +
                                            detail::ElementText(pooledItem) + ", " + ToString());
    }
    virtual void ReturnAll() { ReturnAll(nullptr); }
    // Takes back every handed-out element, applying `preReturn` (when present) to each first.
    virtual void ReturnAll(const Action& preReturn) {
        for (std::size_t i = 0; i < m_All.size(); ++i) {
            T element = m_All[i];
            if (IsAvailable(element)) continue;
            if (preReturn) preReturn(element);
            ReturnToPoolInternal(std::move(element));
        }
    }
    void Grow(int amount) {
        for (int i = 0; i < amount; ++i)
            AddNewElement();
    }

    std::size_t size() const { return m_All.size(); }
    std::size_t available() const { return m_Available.size(); }
    virtual std::string ToString() const {
        return "Core::Utilities::Pool<" + detail::ElementTypeName<T>() + ">";
    }

protected:
    virtual void ReturnToPoolInternal(T element) { m_Available.push_back(std::move(element)); }
    virtual T AddNewElement() {
        T element = m_Factory();
        if (detail::IsNothing(element)) return element;  // Get then reports that the pool cannot grow
        m_All.push_back(element);
        // Room for every element at once, so that returning never allocates.
        m_Available.reserve(m_All.capacity());
        m_Available.push_back(element);
        return element;
    }
    static T DummyFactory() { return T(); }

    bool IsAvailable(const T& element) const {
        return std::find(m_Available.begin(), m_Available.end(), element) != m_Available.end();
    }

    Factory m_Factory;
    Action m_Reset;
    std::vector<T> m_Available;
    std::vector<T> m_All;
};

// A pool of components of type C whose scene objects are active exactly while handed out.
template <typename C>
class TessarComponentPool : public Pool<C*> {
public:
    using Base = Pool<C*>;
    using Base::Base;
    using typename Base::Action;
    using typename Base::Factory;

    C* Get(const Action& resetOverride) override {
        C* element = Base::Get(resetOverride);
        if (element) element->sceneObject().SetActive(true);
        return element;
    }
    using Base::Get;
    std::string ToString() const override {
        return "Core::Utilities::TessarComponentPool<" + detail::ElementTypeName<C*>() + ">";
    }

protected:
    C* AddNewElement() override {
        C* element = Base::AddNewElement();
        if (element) element->sceneObject().SetActive(false);
        return element;
    }
    void ReturnToPoolInternal(C* element) override {
        if (element) element->sceneObject().SetActive(false);
        Base::ReturnToPoolInternal(element);
    }
};

// A component pool that makes its elements by copying a template's scene object (new top-level objects
// of the active scene), applying `initialize` once to each new copy.
template <typename C>
class AutoComponentPrefabPool : public TessarComponentPool<C> {
public:
    using Base = TessarComponentPool<C>;
    using typename Base::Action;

    explicit AutoComponentPrefabPool(C* prefab) : AutoComponentPrefabPool(prefab, nullptr, nullptr, 0) {}
    AutoComponentPrefabPool(C* prefab, Action initialize)
        : AutoComponentPrefabPool(prefab, std::move(initialize), nullptr, 0) {}
    AutoComponentPrefabPool(C* prefab, Action initialize, Action reset)
        : AutoComponentPrefabPool(prefab, std::move(initialize), std::move(reset), 0) {}
    AutoComponentPrefabPool(C* prefab, int initialCapacity)
        : AutoComponentPrefabPool(prefab, nullptr, nullptr, initialCapacity) {}
    AutoComponentPrefabPool(C* prefab, Action initialize, Action reset, int initialCapacity)
        : Base(&Pool<C*>::DummyFactory, std::move(reset), 0),
          m_Prefab(prefab),
          m_Initialize(std::move(initialize)) {
        this->m_Factory = [this] { return CopyPrefab(); };
        if (initialCapacity >= 1) this->Grow(initialCapacity);
    }

    C* prefab() const { return m_Prefab.get(); }
    std::string ToString() const override {
        return "Core::Utilities::AutoComponentPrefabPool<" + detail::ElementTypeName<C*>() + ">";
    }

private:
    C* CopyPrefab() {
        C* prefab = m_Prefab.get();
        if (!prefab) return nullptr;
        C* copy = engine::CopyFromTemplate(prefab->sceneObject()).template GetComponent<C>();
        if (copy && m_Initialize) m_Initialize(copy);
        return copy;
    }

    engine::Ref<C> m_Prefab;
    Action m_Initialize;
};

}  // namespace Core::Utilities
