/*
 * Builds one pool per template, hands out copies from it, and reports templates listed twice, both
 * in a scene check and when the manager first becomes active. A request looks its template up by
 * address, makes the pool if there is none, and gives the copy a weak link to that pool. The way
 * back follows this link instead of searching again. The manager's list owns the pools, so the
 * links expire once the list drops them.
 */
#include "game/core/PoolManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/SceneChecks.h"
#include "engine/scene/Scene.h"

namespace Core::Utilities {

namespace {

// Templates listed again after their first entry.
std::vector<const Poolable*> Repeated(const std::vector<engine::Ref<Poolable>>& poolables) {
    // Keeps the listing order and names a template once however often it recurs: A, B, A, A gives
    // just A. Empty entries are skipped, so two of them are no repetition.
    std::vector<const Poolable*> seen, repeated;
    for (const auto& entry : poolables) {
        const Poolable* prefab = entry.get();
        if (!prefab) continue;
        if (std::find(seen.begin(), seen.end(), prefab) == seen.end())
            seen.push_back(prefab);
        else if (std::find(repeated.begin(), repeated.end(), prefab) == repeated.end())
            repeated.push_back(prefab);
    }
    return repeated;
}

std::string Repetition(const PoolManager& manager, const Poolable& prefab) {
    return "[POOL] " + manager.sceneObject().path() + ": template " + prefab.sceneObject().name() +
           " is listed more than once in poolables; its first pool is kept";
}

std::vector<std::string> CheckPoolManagers(const engine::Scene& scene) {
    std::vector<std::string> problems;
    for (const auto& root : scene.roots())
        for (const PoolManager* manager : root->GetComponentsInChildren<PoolManager>(true))
            for (const Poolable* prefab : Repeated(manager->poolables))
                problems.push_back(Repetition(*manager, *prefab));
    return problems;
}

// Initialising this constant is what registers the check; the comma expression yields true
// whatever the call returns.
const bool registered = (engine::content::AddSceneCheck(CheckPoolManagers), true);

}  // namespace

const engine::reflect::Register<PoolManager> PoolManager::s_registration =
    engine::reflect::Register<PoolManager>("Core::Utilities::PoolManager")
        .Field("poolables", &PoolManager::poolables);

void PoolManager::FirstActivation() {
    Singleton<PoolManager>::FirstActivation();
    m_Pools.clear();
    for (const auto& entry : poolables) {
        Poolable* prefab = entry.get();
        if (!prefab) continue;
        if (FindPool(prefab)) {
            engine::log::Error(Repetition(*this, *prefab));
            continue;
        }
        MakePool(*prefab);
    }
}

PoolManager::PrefabPool& PoolManager::MakePool(Poolable& prefab) {
    // The callback captures the bare this pointer, so the pool must not call it once the manager
    // is gone.
    auto pool = std::make_shared<PrefabPool>(
        &prefab, [this](Poolable* copy) { Initialize(copy); }, nullptr, prefab.initialPoolCapacity);
    m_Pools.emplace_back(&prefab, pool);
    return *pool;
}

AutoComponentPrefabPool<Poolable>* PoolManager::FindPool(const Poolable* prefab) const {
    for (const auto& [key, pool] : m_Pools)
        if (key == prefab) return pool.get();
    return nullptr;
}

void PoolManager::Initialize(Poolable* poolable) {
    poolable->sceneObject().SetParent(&sceneObject(), false);
}

Poolable* PoolManager::GetPoolable(Poolable* poolable) {
    if (!poolable) {
        engine::log::Error("[POOL] GetPoolable was given no template");
        return nullptr;
    }
    // The shared pointer is needed here, not FindPool's raw one, because the copy's weak link can
    // only be made from it.
    std::shared_ptr<Pool<Poolable*>> pool;
    for (const auto& [key, made] : m_Pools)
        if (key == poolable) pool = made;
    if (!pool) {
        MakePool(*poolable);
        // MakePool appends, so the new pool is the last entry.
        pool = m_Pools.back().second;
    }
    Poolable* copy = pool->Get();
    copy->pool = pool;
    return copy;
}

void PoolManager::ReturnPoolable(Poolable* poolable) {
    // With null, or a poolable whose link is empty or expired, nothing happens; unlike Repool,
    // this neither reparents nor destroys.
    if (auto pool = poolable ? poolable->pool.lock() : nullptr) pool->Return(poolable);
}

}  // namespace Core::Utilities
