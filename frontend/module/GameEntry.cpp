// The game module's entry point: the program reaches the game through the table it returns.
#include "frontend/program/GameModule.h"

extern "C" __attribute__((visibility("default"))) const frontend::game_module::Parts* vorthanix_game_parts() {
    static const frontend::game_module::Parts parts{&frontend::PlayHeadless, &frontend::RunScripts,
                                                    &frontend::DumpSceneTree, &frontend::CheckContentFolder,
                                                    &frontend::window_module::Load};
    return &parts;
}
