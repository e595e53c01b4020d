#pragma once
// What the player sees and hears when the dragon takes a checkpoint, a star or a coin of the level: the
// sound manager's checkpoint clip (its coin clip for a star or a coin) and, for a moment, a burst of sparks
// where it was. It watches the level's two sets and the children of the coins' object, so it needs nothing
// on the pickups themselves.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/Star.h"
#include "game/level/Thing.h"

namespace engine {
class ParticleEffect;
}

class PickupFeedback : public engine::Component {
public:
    engine::Ref<ThingRuntimeSet> checkpoints;
    engine::Ref<StarsRuntimeSet> stars;
    // [opt] The object whose children are the level's coins; a coin counts as taken once inactive.
    engine::Ref<engine::SceneObject> coins;
    // [opt] Moved to each pickup taken and played there.
    engine::Ref<engine::ParticleEffect> burst;
    // Seconds of game time the burst shows. [Limit: > 0]
    float burstSeconds = 0.8f;

    // Pickups taken since the level started.
    int takenCount() const { return m_taken; }

protected:
    void FirstActivation() override;
    void FrameStep() override;

private:
    struct Watched {
        engine::Ref<engine::SceneObject> object;
        glm::vec3 position{0.0f};
    };
    template <typename Set>
    static void Follow(Set* set, std::vector<Watched>& watched);
    static void FollowChildren(const engine::SceneObject* root, std::vector<Watched>& watched);
    static void Watch(engine::SceneObject& object, std::vector<Watched>& watched);
    void FollowAll();
    // Drops the watched pickups taken since the last frame and answers each; true when any was.
    bool TakeFrom(std::vector<Watched>& watched);
    void ShowBurst(const glm::vec3& at);

    std::vector<Watched> m_checkpoints;
    std::vector<Watched> m_stars;
    std::vector<Watched> m_coins;
    float m_burstLeft = 0.0f;
    int m_taken = 0;

    static const engine::reflect::Register<PickupFeedback> s_registration;
};
