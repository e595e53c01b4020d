#pragma once
// A working part of a tower level (or of an attacking agent's weapon): firing, slowing, earning. The owner
// tells it its side and the layers its enemies are on through Initialize; the owner also switches it on
// and off (towers run their affectors only while waves are in play).
#include <string>

#include "engine/object/Component.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/reflect/TypeRegistry.h"

namespace Core::Health {
class IAlignmentProvider;
}

namespace TowerDefense::Affectors {

class Affector : public engine::Component {
public:
    // Shown by the HUD for this affector; set in the template.
    std::string description;

    // The owner's side (nullptr: none) and the layers searched for enemies, as Initialize set them.
    const Core::Health::IAlignmentProvider* alignment() const { return m_Alignment; }
    engine::LayerMask enemyMask() const { return m_EnemyMask; }

    virtual void Initialize(const Core::Health::IAlignmentProvider* affectorAlignment,
                            engine::LayerMask mask);
    // Every layer.
    virtual void Initialize(const Core::Health::IAlignmentProvider* affectorAlignment);

protected:
    // Only its kinds are made.
    Affector() = default;

private:
    const Core::Health::IAlignmentProvider* m_Alignment = nullptr;
    engine::LayerMask m_EnemyMask = engine::kAllLayers;
    static const engine::reflect::Register<Affector> s_registration;
};

}  // namespace TowerDefense::Affectors
