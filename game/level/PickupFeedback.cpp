/*
 * Detects pickups by comparing frames: each list holds the objects seen so far with their last
 * position, and an object that still exists but is no longer active counts as taken. Each frame
 * TakeFrom answers and drops those, then FollowAll adds newcomers and refreshes positions. One
 * burst effect serves all pickups and is cleared when m_burstLeft runs out.
 */
#include "game/level/PickupFeedback.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "game/core/SoundManager.h"

const engine::reflect::Register<PickupFeedback> PickupFeedback::s_registration =
    engine::reflect::Register<PickupFeedback>("PickupFeedback")
        .Field("checkpoints", &PickupFeedback::checkpoints)
        .Field("stars", &PickupFeedback::stars)
        .Field("coins", &PickupFeedback::coins)
        .Field("burst", &PickupFeedback::burst)
        .Field("burstSeconds", &PickupFeedback::burstSeconds);

// Adds an object at most once and refreshes its position on every call, so a moving pickup bursts
// where it was last seen.
void PickupFeedback::Watch(engine::SceneObject& object, std::vector<Watched>& watched) {
    auto known = std::find_if(watched.begin(), watched.end(),
                              [&](const Watched& entry) { return entry.object.get() == &object; });
    if (known == watched.end()) known = watched.insert(watched.end(), Watched{object, {}});
    known->position = object.transform().position();
}

template <typename Set>
void PickupFeedback::Follow(Set* set, std::vector<Watched>& watched) {
    if (!set) return;
    for (auto* member : set->Items)
        Watch(member->sceneObject(), watched);
}

void PickupFeedback::FollowChildren(const engine::SceneObject* root, std::vector<Watched>& watched) {
    if (!root) return;
    // Inactive children are passed over, so a coin that starts hidden does not count as taken. One
    // made active again later is watched afresh.
    for (const auto& child : root->children())
        if (child->activeInHierarchy()) Watch(*child, watched);
}

void PickupFeedback::FollowAll() {
    Follow(checkpoints.get(), m_checkpoints);
    Follow(stars.get(), m_stars);
    FollowChildren(coins.get(), m_coins);
}

void PickupFeedback::FirstActivation() {
    engine::Component::FirstActivation();
    FollowAll();
    if (engine::ParticleEffect* effect = burst.get()) effect->Clear();
}

bool PickupFeedback::TakeFrom(std::vector<Watched>& watched) {
    bool any = false;
    for (auto it = watched.begin(); it != watched.end();) {
        const engine::SceneObject* object = it->object.get();
        // A pickup destroyed by the level (not taken) is only forgotten.
        if (object && object->activeInHierarchy()) {
            ++it;
            continue;
        }
        if (object) {
            ShowBurst(it->position);
            ++m_taken;
            any = true;
        }
        // erase returns the next entry, so the iterator advances here only by removal.
        it = watched.erase(it);
    }
    return any;
}

void PickupFeedback::FrameStep() {
    _Vantor::SoundManager* sounds = _Vantor::SoundManager::Instance();
    // TakeFrom comes first in the condition, so pickups are counted and dropped even without a
    // sound manager.
    if (TakeFrom(m_checkpoints) && sounds) sounds->PlaySound(sounds->CheckPointSound);
    const bool starTaken = TakeFrom(m_stars);
    // TakeFrom must stay left of ||: with starTaken first, a star would short-circuit the test and
    // leave that frame's coins unhandled. A star and a coin taken together play one clip.
    if ((TakeFrom(m_coins) || starTaken) && sounds) sounds->PlaySound(sounds->coin);
    FollowAll();
    if (m_burstLeft > 0) {
        m_burstLeft -= engine::Time::Now().deltaTime();
        if (m_burstLeft <= 0)
            if (engine::ParticleEffect* effect = burst.get()) effect->Clear();
    }
}

void PickupFeedback::ShowBurst(const glm::vec3& at) {
    engine::ParticleEffect* effect = burst.get();
    if (!effect) return;
    effect->transform().SetPosition(at);
    effect->Play();
    // The minimum keeps the countdown above zero: with burstSeconds at 0, FrameStep would skip its
    // countdown and never clear the effect. Another pickup moves the burst and restarts the time.
    m_burstLeft = std::max(burstSeconds, 0.05f);
}
