#pragma once
// The scene's pools, one per poolable template, keyed by the template. The templates listed in `poolables`
// get their pools (of each template's initialPoolCapacity copies) when the manager first becomes active;
// others get one on first use. Copies live under the manager's object while pooled and go with it.
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Pool.h"
#include "game/core/Poolable.h"
#include "game/core/Singleton.h"

namespace Core::Utilities {

class PoolManager : public Singleton<PoolManager> {
public:
    std::vector<engine::Ref<Poolable>> poolables;

    // A pooled copy of `poolable` (a template's Poolable), active. nullptr without a template.
    Poolable* GetPoolable(Poolable* poolable);
    void ReturnPoolable(Poolable* poolable);
    // The pool of a template, or nullptr before its first use.
    AutoComponentPrefabPool<Poolable>* FindPool(const Poolable* prefab) const;

protected:
    void FirstActivation() override;

private:
    using PrefabPool = AutoComponentPrefabPool<Poolable>;
    PrefabPool& MakePool(Poolable& prefab);
    void Initialize(Poolable* poolable);

    static const engine::reflect::Register<PoolManager> s_registration;

    std::vector<std::pair<const Poolable*, std::shared_ptr<PrefabPool>>> m_Pools;
};

}  // namespace Core::Utilities
