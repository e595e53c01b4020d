#pragma once
// Marks a template as poolable. Game code takes copies with TryGetPoolable and gives them back with TryPool
// without knowing whether the scene pools: with a pool manager and a Poolable on the template, copies come
// from (and go back to) the manager's pool for that template; otherwise they are fresh copies that TryPool
// destroys. A copy comes out active, wherever it last was: callers place it themselves.
#include <memory>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Pool.h"

namespace Core::Utilities {

class Poolable : public engine::Component {
public:
    int initialPoolCapacity = 10;
    // The pool this copy belongs to; empty on a template and on copies made without a pool.
    std::weak_ptr<Pool<Poolable*>> pool;

    static engine::SceneObject& TryGetPoolable(engine::SceneObject& prefab);
    template <typename T>
    static T* TryGetPoolable(engine::SceneObject& prefab) {
        return TryGetPoolable(prefab).GetComponent<T>();
    }
    static void TryPool(engine::SceneObject& gameObject);

    // Back under the pool manager and into its pool (inactive).
    virtual void Repool();

private:
    static const engine::reflect::Register<Poolable> s_registration;
};

}  // namespace Core::Utilities
