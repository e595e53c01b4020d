// The window module's entry point: the program reaches the window parts through the table it returns.
#include "frontend/program/WindowModule.h"

extern "C" __attribute__((visibility("default"))) const frontend::window_module::Parts*
vorthanix_window_parts() {
    static const frontend::window_module::Parts parts{&frontend::DisplayAvailable, &frontend::RunDesktop,
                                                      &frontend::ParseSize, &frontend::WriteScreenshot};
    return &parts;
}
