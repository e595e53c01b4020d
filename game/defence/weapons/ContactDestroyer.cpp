/*
 * Ends a projectile's flight by one shared route, whether a collision or the height check in the
 * frame step triggers it.
 */
#include "game/defence/weapons/ContactDestroyer.h"

#include "game/defence/weapons/ReturnToPool.h"

namespace TowerDefense::Towers::Projectiles {

const engine::reflect::Register<ContactDestroyer> ContactDestroyer::s_registration =
    engine::reflect::Register<ContactDestroyer>("TowerDefense::Towers::Projectiles::ContactDestroyer")
        .Field("yDestroyPoint", &ContactDestroyer::yDestroyPoint);

void ContactDestroyer::CreationStep() {
    m_AttachedCollider = GetComponent<engine::Collider>();
}

void ContactDestroyer::FrameStep() {
    // Catches shells that miss everything and would otherwise fall on without a contact.
    if (transform().position().y < yDestroyPoint) ReturnToPool();
}

void ContactDestroyer::CollisionEnterStep(const engine::Collision&) {
    ReturnToPool();
}

void ContactDestroyer::ReturnToPool() {
    // The qualifier is needed: the member of the same name hides the free function.
    Towers::ReturnToPool(sceneObject());
}

}  // namespace TowerDefense::Towers::Projectiles
