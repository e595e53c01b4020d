#pragma once
// The on-screen stand-in of a playing rewarded video: it lasts `seconds` of real time, then completes the
// local video and removes itself. Leaving the scene before then closes the video unwatched.
#include "engine/object/Component.h"

namespace platform {

class AdOverlay : public engine::Component {
public:
    double seconds = 3.0;
    double elapsed() const { return m_elapsed; }

protected:
    void FrameStep() override;
    void DestructionStep() override;

private:
    double m_elapsed = 0;
    bool m_done = false;
};

}  // namespace platform
