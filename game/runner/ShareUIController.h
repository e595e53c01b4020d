#pragma once
// The share screen: takes a picture of the run's end, keeps it in the data folder and tells the player
// where it is. ScreenshotSharer is the scene's switch for sharing and the keeper of the last picture.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace _Vantor {

class ScreenshotSharer : public Core::Utilities::Singleton<ScreenshotSharer> {
public:
    static constexpr const char* kFolder = "shared";

    bool disableSharing = false;
    // The last picture written, empty before the first.
    std::string capturedScreenshot;

    static ScreenshotSharer* Instance() { return instance(); }
    // Whether the front-end can take pictures at all.
    bool CanCapture() const;
    // Writes a new picture into the data folder. Returns an empty string on success, else why not.
    std::string CaptureScreenshot();

private:
    int m_taken = 0;
};

class ShareUIController : public engine::Component {
public:
    // Says where the picture went, or why there is none.
    engine::Ref<engine::Text> message;

    // False when there is no sharer, sharing is off or no picture can be taken; else takes the picture and
    // fills the message.
    bool Prepare();
};

}  // namespace _Vantor
