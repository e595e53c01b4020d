/*
 * Opens a shared library with dlopen, looks up its entry point by name and returns the table it
 * gives. Each failed step writes its reason and yields nullptr. The library is not closed again,
 * so the table's function pointers stay valid.
 */
#include "frontend/program/Module.h"

#include <dlfcn.h>

#include <filesystem>

namespace frontend::module {

namespace {

// Beside the program, whatever the folder it was started from.
std::filesystem::path ModuleFile(const char* fileName) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, only the bare file name is left, which dlopen then looks up on
    // its library search path.
    return (error ? std::filesystem::path() : program.parent_path()) / fileName;
}

}  // namespace

const void* LoadParts(const char* fileName, const char* entryPoint, const char* what, bool shareSymbols,
                      std::ostream& err) {
    const std::filesystem::path file = ModuleFile(fileName);
    void* module = ::dlopen(file.c_str(), RTLD_NOW | (shareSymbols ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!module) {
        err << "vorthanix: cannot load " << what << ": " << ::dlerror() << "\n";
        return nullptr;
    }
    using Entry = const void* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(module, entryPoint));
    if (!entry) {
        err << "vorthanix: " << file.string() << " is not " << what << " of this program\n";
        return nullptr;
    }
    return entry();
}

}  // namespace frontend::module
