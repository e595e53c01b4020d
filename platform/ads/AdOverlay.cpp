/*
 * Ends the playing video once, as completed or failed.
 */
#include "platform/ads/AdOverlay.h"

#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"
#include "platform/ads/LocalAds.h"

namespace platform {

void AdOverlay::FrameStep() {
    if (m_done) return;
    m_elapsed += engine::Engine::Current().time().unscaledDeltaTime();
    if (m_elapsed < seconds) return;
    // Set before Complete() and Destroy(): otherwise DestructionStep would call Fail(), which
    // could end a new video started by a completion listener.
    m_done = true;
    if (LocalAds* ads = LocalAdsInUse()) ads->Complete();
    engine::Destroy(sceneObject());
}

void AdOverlay::DestructionStep() {
    if (!m_done)
        if (LocalAds* ads = LocalAdsInUse()) ads->Fail();
    engine::Component::DestructionStep();
}

}  // namespace platform
