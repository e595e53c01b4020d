/*
 * Saves a picture of the running game under a free file name and reports the outcome on the share
 * screen. Prepare checks that sharing is possible, has the sharer write the file and turns the
 * returned error text, empty on success, into the player's message.
 */
#include "game/runner/ShareUIController.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/games/ScreenCapture.h"

namespace _Vantor {

bool ScreenshotSharer::CanCapture() const {
    return engine::Engine::Current().findService<platform::ScreenCapture>() != nullptr;
}

std::string ScreenshotSharer::CaptureScreenshot() {
    engine::Engine& running = engine::Engine::Current();
    platform::ScreenCapture* capture = running.findService<platform::ScreenCapture>();
    if (!capture) return "pictures are taken only where the game draws a window";
    // Pictures of earlier runs, this program run's or an earlier one's, are kept: the next free number.
    std::filesystem::path file;
    // With an error code, exists reports a failed lookup as false instead of throwing, which also
    // ends the search.
    std::error_code ec;
    do
        file = running.app().dataFolder() / kFolder / ("run-" + std::to_string(++m_taken) + ".png");
    while (std::filesystem::exists(file, ec));
    std::string error = capture->WritePng(file);
    if (!error.empty()) return error;
    // Reached only after a successful write, so a failure keeps the path of the last good picture.
    capturedScreenshot = file.string();
    engine::log::Info("[Share] Picture saved to {}", capturedScreenshot);
    return {};
}

bool ShareUIController::Prepare() {
    ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    if (!sharer || sharer->disableSharing || !sharer->CanCapture()) return false;
    const std::string error = sharer->CaptureScreenshot();
    if (engine::Text* text = message.get())
        text->text =
            error.empty() ? "Picture saved to " + sharer->capturedScreenshot : "No picture: " + error;
    // A failed write also returns true, since the screen then has a reason to show.
    return true;
}

namespace {
const auto sharerRegistration = engine::reflect::Register<ScreenshotSharer>("_Vantor::ScreenshotSharer")
                                    .Field("disableSharing", &ScreenshotSharer::disableSharing)
                                    .Field("capturedScreenshot", &ScreenshotSharer::capturedScreenshot);
const auto registration = engine::reflect::Register<ShareUIController>("_Vantor::ShareUIController")
                              .Field("message", &ShareUIController::message);
}  // namespace

}  // namespace _Vantor
