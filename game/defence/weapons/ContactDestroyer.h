#pragma once
// Takes a projectile out of play when it touches anything or falls below `yDestroyPoint` (off the level):
// back to its pool, or destroyed when unpooled. Its damage is done by the damage zones it touched or by a
// splash on the same object, which sit before it on the object so that they see the contact first.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Towers::Projectiles {

class ContactDestroyer : public engine::Component {
public:
    float yDestroyPoint = -50;

protected:
    void CreationStep() override;
    void FrameStep() override;
    void CollisionEnterStep(const engine::Collision& collision) override;

private:
    void ReturnToPool();

    engine::Ref<engine::Collider> m_AttachedCollider;
    static const engine::reflect::Register<ContactDestroyer> s_registration;
};

}  // namespace TowerDefense::Towers::Projectiles
