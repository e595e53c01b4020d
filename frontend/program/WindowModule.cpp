#include "frontend/program/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace frontend::window_module {

namespace {

// Beside the program, whatever the folder it was started from.
std::filesystem::path ModuleFile() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : program.parent_path()) / VORTHANIX_WINDOW_MODULE;
}

const Parts* Open(std::ostream& err) {
    const std::filesystem::path file = ModuleFile();
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        err << "vorthanix: cannot load the window parts: " << ::dlerror() << "\n";
        return nullptr;
    }
    using Entry = const Parts* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(module, kEntryPoint));
    if (!entry) {
        err << "vorthanix: " << file.string() << " is not the window parts of this program\n";
        return nullptr;
    }
    return entry();
}

}  // namespace

const Parts* Load(std::ostream& err) {
    static const Parts* const parts = Open(err);
    return parts;
}

}  // namespace frontend::window_module
