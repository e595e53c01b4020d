/*
 * Makes a uniquely named folder on construction and deletes it on destruction.
 */
#include "frontend/program/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace frontend {

TemporaryFolder::TemporaryFolder() {
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorthanix-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary data folder: " + std::string(std::strerror(errno)));
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace frontend
