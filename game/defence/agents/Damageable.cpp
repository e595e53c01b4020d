/*
 * Keeps a health record and raises events as it changes. TakeDamage and IncreaseHealth both go
 * through ChangeHealth, which clamps and stores the value and raises healthChanged before the
 * caller raises its own events. SetHealth writes the value directly, without clamping and without
 * raising died or reachedMaxHealth.
 */
#include "game/defence/agents/Damageable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace Core::Health {

namespace {
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

const auto registration = engine::reflect::Register<Damageable>("Core::Health::Damageable")
                              .Field("maxHealth", &Damageable::maxHealth)
                              .Field("startingHealth", &Damageable::startingHealth)
                              .Field("alignment", &Damageable::alignment)
                              .Field("currentHealth", &Damageable::currentHealth);
}  // namespace

float Damageable::normalisedHealth() {
    // Catches a zero maximum before the division. The field itself is rewritten, so later calls
    // divide by 1 and do not log again.
    if (std::abs(maxHealth) <= kSmallest) {
        engine::log::Error("Max Health is 0");
        maxHealth = 1;
    }
    return currentHealth / maxHealth;
}

bool Damageable::isAtMaxHealth() const {
    // The tolerance grows with the values: at a maximum of 100 it is 0.0001, so 99.99995 counts as
    // full. The tiny floor keeps the strict comparison true when both values are 0.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(currentHealth), std::abs(maxHealth)), kSmallest * 8);
    return std::abs(maxHealth - currentHealth) < tolerance;
}

void Damageable::SetMaxHealth(float health) {
    SetMaxHealth(health, health);
}

void Damageable::SetMaxHealth(float health, float starting) {
    // A refused maximum leaves the starting value alone too. An accepted one does not touch
    // currentHealth, which takes the starting value only at Init.
    if (health <= 0) return;
    maxHealth = health;
    startingHealth = starting;
}

void Damageable::SetHealth(float health) {
    HealthChangeInfo info{this, currentHealth, health, nullptr};
    currentHealth = health;
    SafelyDoAction(healthChanged, info);
}

bool Damageable::TakeDamage(float damage, const IAlignmentProvider* damageAlignment,
                            HealthChangeInfo& output) {
    output = HealthChangeInfo{this, currentHealth, currentHealth, damageAlignment};
    const IAlignmentProvider* own = alignmentProvider();
    // Sides matter only when both are known: damage without a side, or against a record without
    // one, passes this check.
    if (damageAlignment && own && !damageAlignment->CanHarm(own)) return false;
    if (isDead()) return false;
    ChangeHealth(-damage, output);
    SafelyDoAction(damaged, output);
    // Health is read again after the healthChanged and damaged handlers have run, so a handler
    // that heals the record above 0 keeps died from being raised.
    if (currentHealth <= 0) SafelyDoAction(died, output);
    return true;
}

HealthChangeInfo Damageable::IncreaseHealth(float health) {
    const HealthChangeInfo info{this, 0, 0, nullptr};
    ChangeHealth(health, info);
    SafelyDoAction(healed, info);
    if (isAtMaxHealth()) SafelyDoAction(reachedMaxHealth);
    return info;
}

void Damageable::ChangeHealth(float healthIncrement, HealthChangeInfo info) {
    info.oldHealth = currentHealth;
    // At 30 of 100 health, a change of -50 stores 0 and a change of +90 stores 100.
    float health = currentHealth + healthIncrement;
    if (health < 0)
        health = 0;
    else if (health > maxHealth)
        health = maxHealth;
    currentHealth = health;
    info.newHealth = health;
    SafelyDoAction(healthChanged, info);
}

}  // namespace Core::Health
