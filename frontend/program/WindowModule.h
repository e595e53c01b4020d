#pragma once
// The window parts of the program (the desktop front-end, its sound, the painting of screenshots) live in
// a module of their own beside the program and are loaded on first use by the commands that show or paint
// something. Headless runs, scripts and checks never load the window, font and sound libraries, which
// would cost them most of their start-up.
#include <ostream>
#include <string>

#include "frontend/desktop/Desktop.h"
#include "frontend/desktop/Screenshot.h"

namespace frontend::window_module {

// What the module hands the program: its functions of Desktop.h and Screenshot.h.
struct Parts {
    bool (*displayAvailable)();
    int (*runDesktop)(const DesktopOptions& options, std::ostream& err);
    bool (*parseSize)(const std::string& text, int& width, int& height);
    int (*writeScreenshot)(const ScreenshotOptions& options, std::ostream& out, std::ostream& err);
};

// The module's one exported function returns its parts.
inline constexpr const char* kEntryPoint = "vorthanix_window_parts";

// The module's parts, loaded on the first call; nullptr when the module cannot be loaded (the reason, with
// the module's file, is written to `err` once).
const Parts* Load(std::ostream& err);

}  // namespace frontend::window_module
