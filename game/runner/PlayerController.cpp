/*
 * Flies the runner's craft, keeps it inside the tunnel, and handles what it touches. Movement
 * starts once the game is playing and a short start delay has passed; each frame then scores,
 * updates the speed, moves and clamps the position. Speed grows either with distance, recomputed
 * every frame, or with obstacles passed, raised in the trigger step, depending on the manager's
 * acceleration mode. A solid hit on an enemy raises the death event, plays the effect and destroys
 * the craft later, while other components react through that event.
 */
#include "game/runner/PlayerController.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "game/core/SoundManager.h"
#include "game/runner/CameraController.h"
#include "game/runner/Character.h"
#include "game/runner/CoinManager.h"
#include "game/runner/InputManager.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerPlay.h"
#include "game/runner/ScoreManager.h"

namespace _Vantor {

namespace {

constexpr const char* kDeathEffectTag = "ParticleSystem";

engine::ParticleEffect* FindDeathEffect() {
    // Takes the first tagged object that also carries a particle effect; tagged objects without
    // one are passed over. With no match a crash simply plays no effect.
    for (engine::SceneObject* object : engine::Engine::Current().scenes().active().AllObjects())
        if (object->CompareTag(kDeathEffectTag))
            if (auto* effect = object->GetComponent<engine::ParticleEffect>()) return effect;
    return nullptr;
}

void PaintWhite(const engine::SceneObject& object) {
    // An object may have either renderer, both or neither.
    if (auto* shape = object.GetComponent<engine::ShapeRenderer>()) shape->color = engine::Color::White();
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>()) mesh->color = engine::Color::White();
}

void AddScore(std::int32_t points) {
    if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(points);
}

}  // namespace

void PlayerController::CreationStep() {
    engine::Component::CreationStep();
    s_Instance.Claim(*this);
}

void PlayerController::EnableStep() {
    engine::Component::EnableStep();
    // Added as a lambda under this owner, so DisableStep removes it by owner.
    GameManager::GameStateChanged.Add(
        this, [this](GameState current, GameState previous) { OnGameStateChanged(current, previous); });
}

void PlayerController::DisableStep() {
    GameManager::GameStateChanged.RemoveAll(this);
    engine::Component::DisableStep();
}

void PlayerController::FirstActivation() {
    engine::Component::FirstActivation();
    timeLast = 0;
    speed = 0;
    countItemSpeedUpTo = 0;
    const Character* character = GetComponent<Character>();
    const engine::Color tint = character ? character->charColor : engine::Color::White();
    particle = FindDeathEffect();
    if (engine::ParticleEffect* effect = particle.get()) effect->startColor = {tint.r, tint.g, tint.b, 1.0f};
    rigiBody = GetComponent<engine::Rigidbody>();
    if (!sceneObject().children().empty()) {
        const glm::vec3 size = sceneObject().children().front()->transform().lossyScale();
        // A mirrored object has a negative scale, which would widen the flying bounds instead of
        // narrowing them, so the size is taken as positive.
        sizeX = std::abs(size.x);
        sizeY = std::abs(size.y);
    }
    if (const RoadManager* road = RoadManager::Instance()) {
        sizeXRoad = road->tunnelWidth;
        sizeYRoad = road->tunnelHeight;
    }
    const GameManager* manager = GameManager::Instance();
    // The slowest speed is the starting point; with no manager the craft has speed 0.
    speed = manager ? manager->minMoveSpeed : 0.0f;
    ColourTrails(tint);
    // Until this fires FrameStep does nothing, even if the game is already playing.
    CallLater("DelayRun", kRunDelay, [this] { isRun = true; });
}

void PlayerController::ColourTrails(const engine::Color& tint) {
    for (const auto& child : sceneObject().children())
        if (auto* trail = child->GetComponent<engine::TrailRenderer>()) {
            // The trail keeps the character's tint and fades from 0.7 opacity to clear along its
            // length.
            trail->startColor = {tint.r, tint.g, tint.b, 0.7f};
            trail->endColor = {tint.r, tint.g, tint.b, 0.0f};
        }
}

void PlayerController::OnGameStateChanged(GameState current, GameState) {
    if (current != GameState::Playing) return;
    rigiBody = GetComponent<engine::Rigidbody>();
    // Zero point for distance-based acceleration. Every change into Playing sets it again and
    // drops the speed back to the minimum.
    originalPosZ = transform().position().z;
    if (const GameManager* manager = GameManager::Instance()) speed = manager->minMoveSpeed;
}

void PlayerController::FrameStep() {
    if (!RunnerPlaying() || !isRun) return;
    const InputManager* input = InputManager::Instance();
    // With no input manager the craft flies straight.
    Fly(input ? input->touchX : 0.0f, engine::Time::Now().deltaTime());
}

// Needs a live GameManager, since it is dereferenced without a check. touchX is the sideways
// steering in [-1, 1].
void PlayerController::Fly(float touchX, float delta) {
    const GameManager& manager = *GameManager::Instance();
    glm::vec3 position = transform().position();
    // Gives at most one award per frame and measures the next stretch from the actual position:
    // with a distance of 10, an award at z 10.2 puts the next at 20.2.
    if (manager.scoreMode() == ScoreMode::Distance && position.z - prePosZ >= manager.DistanceGetScore()) {
        AddScore(manager.PlusScore());
        prePosZ = position.z;
    }
    const auto& children = sceneObject().children();
    // Repainted every frame, so any other colour set on the first two children is overwritten.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, children.size()); ++i)
        PaintWhite(*children[i]);
    if (manager.AccelMode() == AccelerationMode::Distance)
        speed = std::clamp(manager.minMoveSpeed + (position.z - originalPosZ) * manager.accelIndex,
                           manager.minMoveSpeed, manager.maxMoveSpeed);
    position += transform().forward() * delta * speed;
    // Sideways motion scales with the forward speed, so steering quickens as the craft does: full
    // steering at speed 10 for 0.02 s moves 0.2.
    const float dx = touchX == 0 ? 0.0f : touchX * delta * speed;
    // Half the craft's size is taken off so its edge, not its centre, stops at the wall: a tunnel
    // of 4 and a craft of 1 allow x up to 1.5. The floor of 0 keeps the clamp's bounds in order
    // when the craft is wider than the tunnel.
    const float halfX = std::max(sizeXRoad / 2 - sizeX / 2, 0.0f);
    const float halfY = std::max(sizeYRoad / 2 - sizeY / 2, 0.0f);
    position.x = std::clamp(position.x + dx, -halfX, halfX);
    position.y = std::clamp(position.y, -halfY, halfY);
    transform().SetPosition(position);
}

void PlayerController::Die() {
    if (PlayerDied.HasHandlers()) PlayerDied.Raise();
}

void PlayerController::CollisionEnterStep(const engine::Collision& collision) {
    // Solid contact with an "Enemy" is a crash; a trigger with the same tag counts as an obstacle
    // passed, in TriggerEnterStep.
    if (collision.sceneObject().CompareTag("Enemy")) Crash();
}

void PlayerController::Crash() {
    // Handlers run here, before the craft is moved or its destruction is scheduled.
    Die();
    glm::vec3 position = transform().position();
    // Steps back by one frame's travel at the current speed, and the effect is then placed at that
    // same point.
    position.z -= speed * engine::Time::Now().deltaTime();
    transform().SetPosition(position);
    if (engine::ParticleEffect* effect = particle.get()) {
        effect->transform().SetPosition(position);
        effect->Play();
    }
    // Destruction waits kDestroyDelay, so the craft still exists when the death handlers and the
    // effect start.
    CallLater("DestroyCraft", kDestroyDelay, [this] { engine::Destroy(sceneObject()); });
    if (CameraController* camera = CameraController::Instance()) camera->ShakeCamera();
}

void PlayerController::TriggerEnterStep(engine::Collider& other) {
    engine::SceneObject& item = other.sceneObject();
    if (item.CompareTag("ItemSpeedUp")) {
        engine::Destroy(item);
        ++countItemSpeedUpTo;
        timeLast = static_cast<float>(engine::Time::Now().time());
    }
    if (item.CompareTag("Gold")) {
        engine::Destroy(item);
        // Sound and coin count are independent: a missing manager skips only its own part.
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->coin);
        if (CoinManager* coins = CoinManager::Instance()) coins->AddCoins(1);
    }
    if (item.CompareTag("Enemy")) {
        const GameManager* manager = GameManager::Instance();
        if (!manager) return;
        if (manager->scoreMode() == ScoreMode::Obstacle) AddScore(1);
        // Here the gain adds up: speed 8 with an accelIndex of 0.5 becomes 8.5, held between the
        // minimum and maximum. In Distance mode the speed is left to Fly.
        if (manager->AccelMode() == AccelerationMode::Obstacle)
            speed = std::clamp(speed + manager->accelIndex, manager->minMoveSpeed, manager->maxMoveSpeed);
    }
}

const engine::reflect::Register<PlayerController> PlayerController::s_registration =
    engine::reflect::Register<PlayerController>("_Vantor::PlayerController")
        .Field("speed", &PlayerController::speed)
        .Field("particle", &PlayerController::particle)
        .Field("countItemSpeedUpTo", &PlayerController::countItemSpeedUpTo)
        .Field("sizeX", &PlayerController::sizeX)
        .Field("sizeY", &PlayerController::sizeY)
        .Field("prePosZ", &PlayerController::prePosZ)
        .Field("originalPosZ", &PlayerController::originalPosZ)
        .Field("isRun", &PlayerController::isRun)
        .Operation("Die", &PlayerController::Die);

}  // namespace _Vantor
