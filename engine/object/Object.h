#pragma once
// Base of everything a Ref can point at: scene objects, components and data assets. An object carries a
// life token; Refs watch it, so they read empty from the moment the object is destroyed.
#include <memory>
#include <string>

#include "engine/object/SmallObjectPool.h"

namespace engine {

class Object {
public:
    Object() : m_life(std::allocate_shared<char>(PoolAllocator<char>(), 0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment destruction began.
    bool alive() const { return m_life != nullptr; }
    std::weak_ptr<char> lifeToken() const { return m_life; }

    // Text form used in messages: the name for named objects.
    virtual std::string ToString() const;

protected:
    // Ends the life token: every Ref to this object reads empty from now on.
    void EndLife() { m_life.reset(); }

private:
    std::shared_ptr<char> m_life;
};

// Demangled C++ type name of an object, for messages ("Core::Utilities::Timer").
std::string TypeNameOf(const Object& object);

}  // namespace engine
