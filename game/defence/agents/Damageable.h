#pragma once
// The health record of anything that can be hurt: maximum, starting and current health and its side.
// Changes go through TakeDamage and IncreaseHealth (kept within 0..maxHealth) or SetHealth (unlimited);
// events say what happened, in the order: healthChanged, then damaged or healed, then died or
// reachedMaxHealth. A dead record (health 0 or less) takes no more damage, so it dies once.
#include "engine/event/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/Alignment.h"
#include "game/defence/agents/HealthChangeInfo.h"

namespace Core::Health {

class Damageable {
public:
    float maxHealth = 0;
    float startingHealth = 0;
    SerializableIAlignmentProvider alignment;
    float currentHealth = 0;

    engine::Event<> reachedMaxHealth;
    engine::Event<HealthChangeInfo> damaged;
    engine::Event<HealthChangeInfo> healed;
    engine::Event<HealthChangeInfo> died;
    engine::Event<HealthChangeInfo> healthChanged;

    Damageable() = default;
    virtual ~Damageable() = default;
    Damageable(const Damageable&) = delete;
    Damageable& operator=(const Damageable&) = delete;

    // currentHealth / maxHealth; a maximum of 0 is logged ("Max Health is 0") and becomes 1.
    float normalisedHealth();
    const IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }
    bool isDead() const { return currentHealth <= 0; }
    bool isAtMaxHealth() const;

    virtual void Init() { currentHealth = startingHealth; }
    // Ignored unless health > 0.
    void SetMaxHealth(float health);
    void SetMaxHealth(float health, float startingHealth);
    void SetHealth(float health);
    // False, with `output` describing no change, when `damageAlignment` may not harm this record's side or
    // the record is dead already.
    bool TakeDamage(float damage, const IAlignmentProvider* damageAlignment, HealthChangeInfo& output);
    HealthChangeInfo IncreaseHealth(float health);

protected:
    void ChangeHealth(float healthIncrement, HealthChangeInfo info);
    template <typename... Args>
    static void SafelyDoAction(const engine::Event<Args...>& action, const Args&... args) {
        if (action.HasHandlers()) action.Raise(args...);
    }
};

}  // namespace Core::Health
