/*
 * Starts the chosen program on an address and keeps its process id, so that the child can be
 * collected later without blocking. Open and the destructor both run CollectFinished, which keeps
 * the list down to children that still run.
 */
#include "engine/app/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

AddressOpener::AddressOpener() {
    const char* chosen = std::getenv(kProgramVariable);
    // A variable that is set but empty counts as unset.
    m_program = chosen && *chosen ? chosen : kDefaultProgram;
}

AddressOpener::~AddressOpener() {
    CollectFinished();
}

void AddressOpener::Open(const std::string& address) {
    CollectFinished();
    // The address is one argument of the program, so nothing in it can reach a shell.
    const char* argv[] = {m_program.c_str(), address.c_str(), nullptr};
    pid_t pid = 0;
    if (const int error =
            posix_spawnp(&pid, m_program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ);
        error != 0) {
        log::Warning("Cannot open address {}: {} does not start ({})", address, m_program,
                     std::strerror(error));
        return;
    }
    m_running.push_back(pid);
}

void AddressOpener::CollectFinished() {
    std::erase_if(m_running, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child runs; its pid or -1 means nothing is left
        // to wait for.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace engine
