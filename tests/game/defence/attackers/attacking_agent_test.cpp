// Attacking agents on a strip whose only way is closed by a tower: they walk to the tower, stop, shoot it
// down and walk on; a sold tower sets them walking again; with no tower near the end of the blocked path
// they keep waiting on it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/reflect/TemplateCopy.h"
#include "game/defence/agents/Alignment.h"
#include "game/defence/agents/AreaMeshCreator.h"
#include "game/defence/agents/AttackingAgent.h"
#include "game/defence/towers/AttackAffector.h"
#include "game/defence/towers/ILauncher.h"
#include "game/defence/towers/Targetter.h"
#include "game/defence/towers/Tower.h"
#include "game/defence/towers/TowerLevel.h"
#include "game/defence/towers/TowerLevelData.h"
#include "tests/game/defence/agents/AgentFixture.h"

namespace attackers_test {

using ActionGameFramework::Health::Targetable;
using TowerDefense::Affectors::AttackAffector;
using TowerDefense::Agents::Agent;
using TowerDefense::Agents::AttackingAgent;
using TowerDefense::Nodes::Node;
using TowerDefense::Targetting::Targetter;
using TowerDefense::Towers::Tower;

// Strikes its target at once with the attack's damage: a stand-in for the shipped launchers.
class StrikingLauncher : public engine::Component, public TowerDefense::Towers::ILauncher {
public:
    // Counts hits from all three Launch overloads, one per enemy for the list form.
    int strikes = 0;

    void Launch(Targetable& enemy, engine::SceneObject& attack, engine::SceneObject&) override {
        Strike(enemy, attack);
    }
    void Launch(Targetable& enemy, engine::SceneObject& attack, const FiringPoints&) override {
        Strike(enemy, attack);
    }
    void Launch(const std::vector<Targetable*>& enemies, engine::SceneObject& attack,
                const FiringPoints&) override {
        for (Targetable* enemy : enemies)
            Strike(*enemy, attack);
    }

private:
    // The damage lands within the call, with no projectile in flight, so strikes times damage is
    // exactly the health taken. The attack object must carry a Damager, because the pointer is
    // used unchecked.
    void Strike(Targetable& enemy, engine::SceneObject& attack) {
        ++strikes;
        enemy.TakeDamage(attack.GetComponent<ActionGameFramework::Health::Damager>()->damage,
                         enemy.position(), nullptr);
    }
};
// Agent templates carry it, and copies keep only registered components.
const engine::reflect::Register<StrikingLauncher> strikingLauncherRegistration{
    "attackers_test::StrikingLauncher"};

class AttackingAgentTest : public agents_test::AgentTest {
protected:
    AttackingAgentTest() {
        // Each side names the other as its opponent. Towers get `players` and attackers get
        // `enemies` as their alignment further down.
        players.opponents.emplace_back(&enemies);
        enemies.opponents.emplace_back(&players);
        // End is made first because Start's selector takes it as the next node. The route runs 30
        // m along x, from -15 to 15.
        end = &MakeNode("End", {15, 0, 0});
        start = &MakeNode<TowerDefense::Nodes::FixedNodeSelector>("Start", {-15, 0, 0}, {end});
        // Stays inactive: it is a template from which the launcher reads the damage.
        attack = &scene().CreateObject("Bolt", false);
        attack->AddComponent<ActionGameFramework::Health::Damager>().damage = 10;
        // 40 health against 10 damage a shot means a tower falls to the fourth shot.
        levelData.maxHealth = levelData.startingHealth = 40;
        level = &scene().CreateObject("TowerLevel", false);
        level->AddComponent<TowerDefense::Towers::TowerLevel>().levelData = &levelData;
    }

    // A walker that fights back: 2 shots a second of 10 damage, towers sensed within `range`.
    engine::SceneObject& AttackerTemplate(float range = 3) {
        engine::SceneObject& object = Template<AttackingAgent>(4);
        object.SetName("Attacker");
        object.GetComponent<AttackingAgent>()->configuration.alignment.tessarObjectReference = &enemies;
        // The sensor is a child of its own because the agent moves it away from itself: to the end
        // of a blocked path while walking, and back onto the agent while fighting.
        engine::SceneObject& sensor = object.AdoptChild(std::make_unique<engine::SceneObject>("Sensor"));
        auto& sphere = sensor.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(range);
        auto& weapon = object.AddComponent<AttackAffector>();
        weapon.fireRate = 2;
        weapon.projectile = attack;
        weapon.towerTargetter = &sensor.AddComponent<Targetter>();
        // The launcher sits on the agent's own object, beside the weapon, and the tests read its
        // strike count from there.
        object.AddComponent<StrikingLauncher>();
        return object;
    }

    // A tower across the whole strip at x, seen by triggers.
    Tower& PlaceTower(float x) {
        // Built inactive, so the sizes, alignment and level are set before any component is
        // enabled. Initialize comes after activation.
        engine::SceneObject& object = scene().CreateObject("Tower", false);
        object.transform().SetPosition({x, 0, 0});
        auto& obstacle = object.AddComponent<engine::NavMeshObstacle>();
        // The obstacle is 8 m deep in z and closes the strip, while the collider that the sensor
        // can meet is just 1.5 m square.
        obstacle.size = {1.5f, 2, 8};
        obstacle.center = {0, 1, 0};
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize({1.5f, 2, 1.5f});
        box.SetCenter({0, 1, 0});
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& tower = object.AddComponent<Tower>();
        tower.configuration.alignment.tessarObjectReference = &players;
        tower.levels.emplace_back(level->GetComponent<TowerDefense::Towers::TowerLevel>());
        object.SetActive(true);
        tower.Initialize(nullptr, Core::Utilities::IntVector2::zero);
        return tower;
    }

    AttackingAgent& SpawnAttacker(float range = 3) {
        // The template holds the component as an AttackingAgent, so the cast to a reference throws
        // if the pooled copy came out as another kind of agent.
        auto& agent = dynamic_cast<AttackingAgent&>(
            *Core::Utilities::Poolable::TryGetPoolable(AttackerTemplate(range)).GetComponent<Agent>());
        // The copy is put on the Start node, initialised, given that node and then sent off. The
        // tests rely on it having set out when this returns.
        agent.transform().SetPosition({-15, 0, 0});
        agent.Initialize();
        agent.SetNode(start);
        agent.MoveToNode();
        return agent;
    }

    // Reached through the weapon of this agent, because the copy has its own sensor, separate from
    // the template's.
    static Targetter& SensorOf(AttackingAgent& agent) { return *agent.attackAffector()->towerTargetter; }

    Core::Health::SimpleAlignment players, enemies;
    TowerDefense::Towers::Data::TowerLevelData levelData;
    Node* start = nullptr;
    Node* end = nullptr;
    engine::SceneObject* attack = nullptr;
    engine::SceneObject* level = nullptr;
};

TEST_F(AttackingAgentTest, StopsAtTheBlockingTowerShootsItDownAndWalksOn) {
    Tower& tower = PlaceTower(0);
    // The reference turns false once the tower is destroyed, which is how the test sees its end
    // without touching a dead object.
    engine::Ref<Tower> standing = &tower;
    AttackingAgent& agent = SpawnAttacker();
    ASSERT_FALSE(agent.attackAffector()->enabled()) << "the weapon fires only while attacking";
    ASSERT_TRUE(RunUntil([&] { return agent.state() == Agent::State::Attacking; }, 10));
    EXPECT_EQ(agent.targetTower(), &tower);
    EXPECT_TRUE(agent.navAgent()->isStopped);
    EXPECT_TRUE(agent.attackAffector()->enabled());
    EXPECT_LT(agent.transform().position().x, 0) << "it stops before the tower";
    EXPECT_NEAR(glm::distance(SensorOf(agent).transform().position(), agent.transform().position()), 0, 1e-4)
        << "the sensor is back on the agent while it fights";

    // 40 health at 10 a shot, 2 shots a second: gone within about two seconds.
    ASSERT_TRUE(RunUntil([&] { return !standing; }, 3));
    // Exactly four: fewer would mean other damage brought the tower down, more that the weapon
    // kept firing at a tower with no health left.
    EXPECT_EQ(agent.GetComponent<attackers_test::StrikingLauncher>()->strikes, 4);
    // The agent resumes its walk on a later update than the one that destroys the tower, so one
    // more frame is run before its state is read.
    RunFrames(1);
    EXPECT_EQ(agent.state(), Agent::State::OnCompletePath);
    EXPECT_FALSE(agent.navAgent()->isStopped);
    EXPECT_FALSE(agent.attackAffector()->enabled());
    EXPECT_EQ(agent.targetTower(), nullptr);

    ASSERT_TRUE(RunUntil([&] { return agent.state() == Agent::State::PathComplete; }, 10))
        << "it walks on to the end of its route";
}

TEST_F(AttackingAgentTest, ASoldTowerSetsTheAgentWalkingNextFrameTowardAFreshPointOfItsNode) {
    // The end node has an area inside its volume: every fresh destination is a new point of it.
    engine::SceneObject& area = end->sceneObject().CreateChild("Area");
    auto& mesh = area.AddComponent<TowerDefense::MeshCreator::AreaMeshCreator>();
    // Two triangles sharing a diagonal make a square of 1.6 m around the node. With End at x = 15,
    // destinations lie between 14.2 and 15.8 in x and between -0.8 and 0.8 in z.
    mesh.meshObject = TowerDefense::MeshCreator::MeshObject(
        {TowerDefense::MeshCreator::Triangle({-0.8f, 0, -0.8f}, {0.8f, 0, -0.8f}, {0.8f, 0, 0.8f}),
         TowerDefense::MeshCreator::Triangle({-0.8f, 0, -0.8f}, {0.8f, 0, 0.8f}, {-0.8f, 0, 0.8f})});
    // Set before the agent is spawned, so that its first destination also comes from the area and
    // can be compared with the later one.
    end->areaMesh = &mesh;
    Tower& tower = PlaceTower(0);
    AttackingAgent& agent = SpawnAttacker();
    ASSERT_TRUE(RunUntil([&] { return agent.state() == Agent::State::Attacking; }, 10));
    ASSERT_EQ(agent.currentNode(), end);
    const glm::vec3 before = agent.destination();

    tower.Sell();
    // Letting go happens inside Sell(), through the tower's removal. The state, the weapon and the
    // destination follow on the next frame.
    EXPECT_EQ(agent.targetTower(), nullptr) << "the removed tower is let go at once";
    RunFrames(1);
    EXPECT_EQ(agent.state(), Agent::State::OnCompletePath);
    EXPECT_FALSE(agent.navAgent()->isStopped);
    EXPECT_FALSE(agent.attackAffector()->enabled());
    EXPECT_EQ(agent.currentNode(), end);
    const glm::vec3 fresh = agent.destination();
    // The node is still End, so a changed destination shows that a new point was drawn and the old
    // one not reused.
    EXPECT_NE(fresh, before);
    EXPECT_TRUE(std::abs(fresh.x - 15) <= 0.8f + 1e-4f && std::abs(fresh.z) <= 0.8f + 1e-4f)
        << fresh.x << " " << fresh.z;
    // Height is left out of the comparison, as it does not matter for where the agent is heading.
    EXPECT_NEAR(agent.navAgent()->destination().x, fresh.x, 1e-3) << "the navigation heads there";
    EXPECT_NEAR(agent.navAgent()->destination().z, fresh.z, 1e-3);
    ASSERT_TRUE(RunUntil([&] { return agent.state() == Agent::State::PathComplete; }, 10));
}

TEST_F(AttackingAgentTest, WithNoTowerNearTheEndOfItsBlockedPathItKeepsWaitingOnIt) {
    // The way is closed 6 m before the tower that blocks it: a sensor of 1 m at the path's end finds no
    // tower there, only a targetable of the players' side that is no tower.
    Tower& tower = PlaceTower(0);
    // A bare obstacle, neither tower nor target. It covers x from -6.5 to -5.5 and ends the path
    // there, far from the tower's collider, which begins at -0.75.
    engine::SceneObject& wall = scene().CreateObject("Wall", false);
    wall.transform().SetPosition({-6, 0, 0});
    auto& obstacle = wall.AddComponent<engine::NavMeshObstacle>();
    obstacle.size = {1, 2, 8};
    obstacle.center = {0, 1, 0};
    wall.SetActive(true);
    // Stands just before the wall, covering x from -7.3 to -6.7, within 1 m of where the blocked
    // path ends.
    engine::SceneObject& post = scene().CreateObject("Post", false);
    post.transform().SetPosition({-7, 0, 0});
    post.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& body = post.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& notATower = post.AddComponent<Targetable>();
    notATower.configuration.maxHealth = notATower.configuration.startingHealth = 10;
    notATower.configuration.alignment.tessarObjectReference = &players;
    post.SetActive(true);

    AttackingAgent& agent = SpawnAttacker(1);
    RunSeconds(4);
    // This shows that the sensor was not simply empty: the agent had a target of the right side
    // and still did not attack, because it is no tower.
    EXPECT_EQ(SensorOf(agent).GetTarget(), &notATower) << "the sensor holds what it found";
    EXPECT_EQ(agent.state(), Agent::State::OnPartialPath);
    EXPECT_FALSE(agent.navAgent()->isStopped);
    EXPECT_FALSE(agent.attackAffector()->enabled());
    EXPECT_EQ(agent.targetTower(), nullptr);
    // The opposite of the fighting case, where the sensor is back at the agent's own position.
    EXPECT_NEAR(glm::distance(SensorOf(agent).transform().position(), agent.navAgent()->pathEndPosition()), 0,
                1e-3)
        << "the sensor waits at the end of the blocked path";
    EXPECT_FALSE(tower.isDead());
}

TEST_F(AttackingAgentTest, ARemovedAttackerLetsGoOfItsTowerAndHolstersItsWeapon) {
    Tower& tower = PlaceTower(0);
    AttackingAgent& agent = SpawnAttacker();
    ASSERT_TRUE(RunUntil([&] { return agent.state() == Agent::State::Attacking; }, 10));
    // Counted while the agent is attacking, so its own listener is included and exactly one has to
    // disappear with it.
    const std::size_t listeners = tower.removed.count();
    agent.Remove();
    EXPECT_EQ(tower.removed.count(), listeners - 1);
    EXPECT_EQ(agent.targetTower(), nullptr);
    EXPECT_FALSE(agent.attackAffector()->enabled());
    // Taken as it is now, not as 40, since shots may have landed already. At 2 shots a second, a
    // weapon still firing would show within the next second.
    const float health = tower.configuration.currentHealth;
    RunSeconds(1);
    EXPECT_EQ(tower.configuration.currentHealth, health);
}

}  // namespace attackers_test
