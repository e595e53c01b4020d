/*
 * Weapon tests derive from the fixture here, which loads an empty scene, adds a pool manager and
 * sets the collision layers before the test body runs. The helper methods then build inactive
 * templates that tests hand to the pools, and active targets for the attacks to hit. A shot taken
 * from its pool comes back through its contact destroyer or timer, and the pool helpers let a test
 * check that all of them returned. Components are configured while their object is inactive, so
 * none of them starts with default values.
 */
#pragma once
// A small range for weapons: a pool manager, a ground slab, targets that walk at a constant velocity, and
// attack templates built as the shipped ones are (pooled shells, missiles, hit-scan bolts, trails, sparks).
#include <string>

#include <glm/vec3.hpp>

#include "engine/loop/Time.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/PoolManager.h"
#include "game/core/Poolable.h"
#include "game/defence/agents/Damager.h"
#include "game/defence/agents/SplashDamager.h"
#include "game/defence/agents/Targetable.h"
#include "game/defence/weapons/BallisticProjectile.h"
#include "game/defence/weapons/ContactDestroyer.h"
#include "game/defence/weapons/HitscanAttack.h"
#include "game/defence/weapons/HomingLinearProjectile.h"
#include "game/defence/weapons/PoolableEffect.h"
#include "game/defence/weapons/ProjectileEffect.h"
#include "game/defence/weapons/SelfDestroyTimer.h"
#include "game/defence/weapons/WobblingHomingProjectile.h"
#include "tests/support/EngineFixture.h"

namespace weapons_test {

using ActionGameFramework::Health::Targetable;
using ActionGameFramework::Projectiles::BallisticProjectile;
using ActionGameFramework::Projectiles::HomingLinearProjectile;
using ActionGameFramework::Projectiles::WobblingHomingProjectile;
using Core::Utilities::Poolable;

// Moves its object by a constant velocity every physics step, as a walking enemy does.
class ConstantWalk : public engine::Component {
public:
    // In units per second; zero leaves the object standing.
    glm::vec3 velocity{0.0f};

protected:
    // Scales by the fixed step, so the speed does not depend on the step's length: with a step of
    // 0.02 s, a velocity of 3 moves the object 0.06.
    void PhysicsStep() override {
        transform().SetPosition(transform().position() + velocity * engine::Time::Now().fixedDeltaTime());
    }
};

// Holds the scene-wide set-up and the builders. Tests combine the builders freely, for example by
// passing a trail template to a missile or a sparks template to a bolt.
class WeaponsTest : public testing_support::EngineTest {
protected:
    // Targets and attacks sit on separate layers so that collisions among attacks can be switched
    // off while attacks still meet targets.
    static constexpr int kTargetLayer = 8;
    static constexpr int kAttackLayer = 9;

    WeaponsTest() {
        LoadScene("Range", [](engine::Scene&) {});
        pools = &scene().CreateObject("Pools").AddComponent<Core::Utilities::PoolManager>();
        // Without this, shots close together could touch each other and be put away by their
        // contact destroyers before they reach a target.
        engine::PhysicsWorld::Current().IgnoreLayerCollision(kAttackLayer, kAttackLayer);
        RunFrames(1);  // the pool manager's first activation sets up its pools
    }

    // A slab whose top is at y = 0.
    engine::BoxCollider& MakeGround(float size = 60) {
        engine::SceneObject& ground = scene().CreateObject("Ground");
        // The box is 1 high, so a centre at -0.5 brings its top to ground level.
        ground.transform().SetPosition({0, -0.5f, 0});
        auto& box = ground.AddComponent<engine::BoxCollider>();
        box.SetSize({size, 1, size});
        return box;
    }

    // An enemy of `health` at `at`, walking at `walk`.
    Targetable& MakeTarget(const glm::vec3& at, const glm::vec3& walk = glm::vec3(0), float health = 100,
                           const std::string& name = "Target") {
        // Created inactive and switched on at the end, so the layer, position, body and health are
        // all set before any component activates.
        engine::SceneObject& object = scene().CreateObject(name, false);
        object.SetLayer(kTargetLayer);
        object.transform().SetPosition(at);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        auto& body = object.AddComponent<engine::Rigidbody>();
        // A kinematic body without gravity is not pushed by hits and does not fall, so
        // ConstantWalk alone decides where the target is.
        body.SetKinematic(true);
        body.SetUseGravity(false);
        object.AddComponent<ConstantWalk>().velocity = walk;
        auto& target = object.AddComponent<Targetable>();
        // Maximum and starting health are equal, so the target begins at full health.
        target.configuration.maxHealth = target.configuration.startingHealth = health;
        object.SetActive(true);
        return target;
    }

    // The common base of the pooled attacks and sparks: an inactive object on the attack layer
    // whose Poolable tells the pool how many copies to start with. It stays inactive so that the
    // template itself never flies or times out.
    engine::SceneObject& Template(const std::string& name, int capacity) {
        engine::SceneObject& object = scene().CreateObject(name, false);
        object.SetLayer(kAttackLayer);
        object.AddComponent<Poolable>().initialPoolCapacity = capacity;
        return object;
    }

    // Gives a template what it needs to touch things. Shells pass true for `gravity` because their
    // arc depends on it, while missiles pass false and fly under their own guidance.
    void AddBody(engine::SceneObject& object, bool gravity) {
        object.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(gravity);
    }

    // Sparks that show for a moment where something was hit.
    engine::SceneObject& HitSparksTemplate(int capacity = 4) {
        engine::SceneObject& object = Template("Sparks", capacity);
        object.AddComponent<engine::ParticleEffect>();
        object.AddComponent<TowerDefense::Towers::SelfDestroyTimer>().time = 0.5f;
        return object;
    }

    // A mortar shell: speed mode, splash on impact, put away on contact.
    engine::SceneObject& ShellTemplate(float speed = 14, int capacity = 4, float splash = 0) {
        engine::SceneObject& object = Template("Shell", capacity);
        AddBody(object, true);
        auto& shell = object.AddComponent<BallisticProjectile>();
        shell.startSpeed = speed;
        shell.arcPreference = ActionGameFramework::Projectiles::BallisticArcHeight::UseLow;
        // A splash of 0 leaves the damager out altogether, which gives a shell that flies and
        // lands but deals no splash damage.
        if (splash > 0) {
            auto& damager = object.AddComponent<TowerDefense::Towers::Projectiles::SplashDamager>();
            damager.damageAmount = splash;
            damager.attackRange = 1.5f;
        }
        object.AddComponent<TowerDefense::Towers::Projectiles::ContactDestroyer>();
        return object;
    }

    // A trail that fades out for `linger` seconds after its missile leaves play.
    engine::SceneObject& TrailTemplate(float linger = 0.8f, int capacity = 4) {
        engine::SceneObject& object = scene().CreateObject("Trail", false);
        // Template is not used here because it would add a plain Poolable; the trail carries
        // PoolableEffect, which holds the pool capacity itself.
        object.AddComponent<TowerDefense::Effects::PoolableEffect>().initialPoolCapacity = capacity;
        object.AddComponent<engine::TrailRenderer>();
        object.AddComponent<engine::ParticleEffect>().playOnCreation = true;
        object.AddComponent<TowerDefense::Towers::SelfDestroyTimer>().time = linger;
        return object;
    }

    // `Missile` can be any component type with a startSpeed, so the homing and wobbling
    // projectiles share one builder. As with the shell, a splash of 0 adds no damager, and a null
    // trail adds no ProjectileEffect.
    template <typename Missile = HomingLinearProjectile>
    engine::SceneObject& MissileTemplate(float speed = 12, int capacity = 4,
                                         engine::SceneObject* trail = nullptr, float splash = 0) {
        engine::SceneObject& object = Template("Missile", capacity);
        AddBody(object, false);
        object.AddComponent<Missile>().startSpeed = speed;
        if (splash > 0) {
            auto& damager = object.AddComponent<TowerDefense::Towers::Projectiles::SplashDamager>();
            damager.damageAmount = splash;
            damager.attackRange = 1;
        }
        if (trail) object.AddComponent<TowerDefense::Effects::ProjectileEffect>().effectPrefab = trail;
        object.AddComponent<TowerDefense::Towers::Projectiles::ContactDestroyer>();
        return object;
    }

    // The bolt has no collider or rigidbody, because a hit-scan attack does not travel through the
    // physics world. It therefore needs no contact destroyer either.
    engine::SceneObject& BoltTemplate(float damage, float delay, engine::SceneObject* sparks = nullptr,
                                      int capacity = 4) {
        engine::SceneObject& object = Template("Bolt", capacity);
        auto& damager = object.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = damage;
        damager.collisionParticles = sparks;
        object.AddComponent<TowerDefense::Towers::Projectiles::HitscanAttack>().delay = delay;
        return object;
    }

    // With a parent the point is made as its child and follows it when it moves; without one it
    // stands alone in the scene. The position is set after the parent is known.
    engine::SceneObject& Point(const std::string& name, const glm::vec3& at,
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = parent ? parent->CreateChild(name) : scene().CreateObject(name);
        object.transform().SetPosition(at);
        return object;
    }

    // The pool of a template, made on first use.
    Core::Utilities::AutoComponentPrefabPool<Poolable>* PoolOf(engine::SceneObject& prefab) {
        return pools->FindPool(prefab.GetComponent<Poolable>());
    }
    // True when no copy is in use: with a pool of 4 and one shot in flight, 3 are available and
    // the answer is false. A pool nobody has drawn from also counts as all back, so a test should
    // first see that something was fired. A missing pool gives false.
    bool AllBack(engine::SceneObject& prefab) {
        auto* pool = PoolOf(prefab);
        return pool && pool->available() == pool->size();
    }

    // Set in the constructor; the scene owns the component, so the fixture does not delete it.
    Core::Utilities::PoolManager* pools = nullptr;
};

}  // namespace weapons_test
