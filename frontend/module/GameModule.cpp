#include "frontend/program/GameModule.h"

#include "frontend/program/Module.h"

namespace frontend::game_module {

// The window module, loaded after this one, takes its engine and game symbols from it.
const Parts* Load(std::ostream& err) {
    static const Parts* const parts = static_cast<const Parts*>(
        module::LoadParts(VORTHANIX_GAME_MODULE, kEntryPoint, "the game", true, err));
    return parts;
}

}  // namespace frontend::game_module
