#pragma once
// The app store's in-app review prompt: requesting the flow and launching it are asynchronous and end with
// an error code (0: none). The local service answers at once and counts the prompts it would show; it can
// be told to fail the next request.
#include <memory>

namespace platform {

struct ReviewOperation {
    bool isDone = false;
    int error = 0;
};

class InAppReview {
public:
    static constexpr int kRequestFailed = 1;

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow();

    void FailNextRequest() { m_failNext = true; }
    int promptsShown() const { return m_prompts; }

private:
    bool m_failNext = false;
    int m_prompts = 0;
};

// The review service of the running engine (made on first use).
InAppReview& ReviewService();

}  // namespace platform
