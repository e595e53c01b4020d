/*
 * Answers both review steps with operations that are already done, and finds or installs the
 * service in the running engine.
 */
#include "platform/ads/InAppReview.h"

#include <memory>

#include "engine/loop/Engine.h"

namespace platform {

std::shared_ptr<ReviewOperation> InAppReview::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    operation->isDone = true;
    if (m_failNext) operation->error = kRequestFailed;
    // Cleared by every request, so one FailNextRequest() fails a single request and the one after
    // it reports error 0.
    m_failNext = false;
    return operation;
}

std::shared_ptr<ReviewOperation> InAppReview::LaunchReviewFlow() {
    ++m_prompts;
    auto operation = std::make_shared<ReviewOperation>();
    operation->isDone = true;
    return operation;
}

InAppReview& ReviewService() {
    engine::Engine& running = engine::Engine::Current();
    if (InAppReview* installed = running.findService<InAppReview>()) return *installed;
    return *running.InstallService(std::make_unique<InAppReview>());
}

}  // namespace platform
