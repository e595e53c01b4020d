#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when this ends: the
// data folder of a script or a dump, so that neither touches the player's own data.
#include <filesystem>

namespace frontend {

class TemporaryFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace frontend
