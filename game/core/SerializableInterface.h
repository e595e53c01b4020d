#pragma once
// A scene-editable reference to an object (usually a data asset) that implements an interface: the content
// sets `tessarObjectReference`; GetInterface() gives it as the interface, or raises
// engine::InvalidCastError when the object does not implement it.
#include "engine/base/Errors.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace Core::Utilities {

// The marker every interface used through SerializableInterface extends.
class ISerializableInterface {
public:
    virtual ~ISerializableInterface() = default;
};

struct SerializableInterface {
    engine::Ref<engine::Object> tessarObjectReference;
};

template <typename T>
struct SerializableInterfaceOf : SerializableInterface {
    // The referenced object as T; nullptr when the reference is empty (or its object is gone).
    T* GetInterface() {
        engine::Object* object = tessarObjectReference.get();
        if (!object) return m_InterfaceReference = nullptr;
        if (!m_InterfaceReference || m_cachedFrom != object) {
            auto* marked = dynamic_cast<ISerializableInterface*>(object);
            auto* found = dynamic_cast<T*>(marked);
            if (!found)
                throw engine::InvalidCastError(object->ToString() +
                                               " does not implement the interface it is used as");
            m_InterfaceReference = found;
            m_cachedFrom = object;
        }
        return m_InterfaceReference;
    }

private:
    T* m_InterfaceReference = nullptr;
    const engine::Object* m_cachedFrom = nullptr;
};

}  // namespace Core::Utilities
