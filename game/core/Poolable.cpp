/*
 * Chooses between pooling and plain copying, both when an object is taken and when it is given
 * back. The weak link set by the manager decides the way back: without a live pool the object is
 * destroyed.
 */
#include "game/core/Poolable.h"

#include "engine/loop/Engine.h"
#include "engine/object/TemplateCopy.h"
#include "game/core/PoolManager.h"

namespace Core::Utilities {

const engine::reflect::Register<Poolable> Poolable::s_registration =
    engine::reflect::Register<Poolable>("Core::Utilities::Poolable")
        .Field("initialPoolCapacity", &Poolable::initialPoolCapacity)
        .Operation("Repool", &Poolable::Repool);

engine::SceneObject& Poolable::TryGetPoolable(engine::SceneObject& prefab) {
    if (auto* poolable = prefab.GetComponent<Poolable>(); poolable && PoolManager::instanceExists())
        if (Poolable* copy = PoolManager::instance()->GetPoolable(poolable)) return copy->sceneObject();
    return engine::CopyFromTemplate(prefab);
}

void Poolable::TryPool(engine::SceneObject& gameObject) {
    auto* poolable = gameObject.GetComponent<Poolable>();
    if (poolable && !poolable->pool.expired() && PoolManager::instanceExists()) {
        poolable->Repool();
        return;
    }
    engine::Destroy(gameObject);
}

void Poolable::Repool() {
    const std::shared_ptr<Pool<Poolable*>> owner = pool.lock();
    PoolManager* manager = PoolManager::instance();
    if (!owner || !manager) {
        // Repool is also registered as an operation and can be reached without TryPool, so it
        // checks the pool and manager itself.
        engine::Destroy(sceneObject());
        return;
    }
    // Callers may have moved the copy under another parent, so it goes back under the manager
    // before it is pooled.
    sceneObject().SetParent(&manager->sceneObject(), false);
    owner->Return(this);
}

}  // namespace Core::Utilities
