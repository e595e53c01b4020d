/*
 * Loads the window module once and keeps the result, so a failed first load also answers later
 * calls.
 */
#include "frontend/program/WindowModule.h"

#include "frontend/program/Module.h"

namespace frontend::window_module {

const Parts* Load(std::ostream& err) {
    static const Parts* const parts = static_cast<const Parts*>(
        module::LoadParts(VORTHANIX_WINDOW_MODULE, kEntryPoint, "the window parts", false, err));
    return parts;
}

}  // namespace frontend::window_module
