// Every test program runs without a display or a sound device unless a test asks for one itself:
// SDL's dummy video and audio drivers, chosen before any test starts (the environment wins if it sets them).
#include <cstdlib>

namespace {

const bool headlessDrivers = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", /*overwrite=*/0);
    ::setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    return true;
}();

}  // namespace
