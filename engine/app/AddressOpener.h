#pragma once
// The desktop's opener of web and mail addresses: a program (the VORTHANIX_OPENER environment value, else
// xdg-open) started with the address as its one argument, never through a shell. It does not wait for the
// program: finished ones are collected at the next address and when the opener ends.
#include <sys/types.h>
#include <string>
#include <vector>

namespace engine {

class AddressOpener {
public:
    static constexpr const char* kProgramVariable = "VORTHANIX_OPENER";
    static constexpr const char* kDefaultProgram = "xdg-open";

    AddressOpener();
    ~AddressOpener();
    AddressOpener(const AddressOpener&) = delete;
    AddressOpener& operator=(const AddressOpener&) = delete;

    // Starts the program on `address` (already checked by the caller). A program that cannot start is logged.
    void Open(const std::string& address);
    const std::string& program() const { return m_program; }

private:
    void CollectFinished();

    std::string m_program;
    std::vector<pid_t> m_running;
};

}  // namespace engine
