/*
 * Each private handler passes what it receives to one public event list. Five of them serve the
 * health record and OnHit serves the component that owns it, with m_listened remembering which
 * component that is.
 */
#pragma once
// Hands a hurtable object's health events to designer event lists while enabled.
#include "engine/event/EventList.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/DamageableBehaviour.h"

namespace Core::Health {

using HealthChangeEvent = engine::EventList<HealthChangeInfo>;
using HitEvent = engine::EventList<HitInfo>;

class DamageableListener : public engine::Component {
public:
    // Looked up on the same object when left empty.
    engine::Ref<DamageableBehaviour> damageableBehaviour;
    HealthChangeEvent damaged;
    HealthChangeEvent healed;
    // Fed by the record's `died`, not the component's, which is why it carries a HealthChangeInfo.
    HealthChangeEvent died;
    engine::EventList<> reachedMaxHealth;
    HealthChangeEvent healthChanged;
    // Also invoked for hits that the record did not take.
    HitEvent hit;

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    void OnDamaged(HealthChangeInfo info) { damaged.Invoke(info); }
    void OnHealed(HealthChangeInfo info) { healed.Invoke(info); }
    void OnDied(HealthChangeInfo info) { died.Invoke(info); }
    void OnReachedMaxHealth() { reachedMaxHealth.Invoke(); }
    void OnHealthChanged(HealthChangeInfo info) { healthChanged.Invoke(info); }
    void OnHit(HitInfo info) { hit.Invoke(info); }
    static const engine::reflect::Register<DamageableListener> s_registration;

    // The component now subscribed to, empty while disabled.
    engine::Ref<DamageableBehaviour> m_listened;
};

}  // namespace Core::Health
