#include "platform/ads/InAppReview.h"

#include <filesystem>

#include "engine/loop/Engine.h"

namespace platform {

std::shared_ptr<ReviewOperation> InAppReview::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    operation->isDone = true;
    if (m_failNext) operation->error = kRequestFailed;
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
    static std::unique_ptr<InAppReview> service;
    static std::filesystem::path folder;
    const std::filesystem::path& current = engine::Engine::Current().app().dataFolder();
    if (!service || folder != current) {
        service = std::make_unique<InAppReview>();
        folder = current;
    }
    return *service;
}

}  // namespace platform
