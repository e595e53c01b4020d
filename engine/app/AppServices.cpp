/*
 * Holds the settings and services of one run, beginning with a data folder that is resolved and
 * probed once in the constructor. A folder that fails the probe leaves a reason in
 * m_dataFolderProblem and an error in the log, but construction still completes. OpenAddress notes
 * each address before it looks at the headless flag, so headless runs can be checked too. The
 * clock functions share a fixed instant and an offset, and m_clockFixed decides which of them Now
 * uses.
 */
#include "engine/app/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

namespace {
// Empty when `folder` exists (or can be made) and this process may list, read and write in it.
std::string FolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "it cannot be created: " + ec.message();
    if (!std::filesystem::is_directory(folder, ec)) return "it is not a folder";
    // On a folder, X_OK is the right to reach the entries inside it; reading and writing alone
    // would not be enough to open files there.
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return std::string("it may not be read and written: ") + std::strerror(errno);
    return {};
}
}  // namespace

AppServices::AppServices(std::filesystem::path dataFolder, std::string deviceId, bool headless)
    : m_dataFolder(dataFolder.empty() ? DefaultDataFolder() : std::move(dataFolder)),
      m_deviceId(deviceId.empty() ? MachineDeviceId() : std::move(deviceId)),
      m_headless(headless) {
    // The member is probed, not the parameter, which may have been moved from by now.
    m_dataFolderProblem = FolderProblem(m_dataFolder);
    if (!m_dataFolderProblem.empty())
        log::Error(
            "The data folder {} cannot be used ({}): settings and progress are kept in memory for this "
            "run and will not be saved",
            m_dataFolder.string(), m_dataFolderProblem);
}

std::filesystem::path AppServices::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "vorthanix";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vorthanix";
    std::error_code ec;
    return std::filesystem::current_path(ec) /
           ".vorthanix";  // a vanished working folder gives a relative one
}

std::string AppServices::MachineDeviceId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        // The first word read wins; a file that is missing or blank fails the extraction and the
        // next one is tried.
        if (in >> id && !id.empty()) return id;
    }
    return "unknown-device";
}

void AppServices::Quit() {
    m_quitRequested = true;
}

void AppServices::OpenAddress(const std::string& address) {
    m_opened.push_back(address);
    if (m_headless) {
        log::Info("Open address: {}", address);
        return;
    }
    // The address is one argument of the opener, so nothing in it can reach a shell.
    const char* argv[] = {"xdg-open", address.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        log::Warning("Cannot open address {}: no desktop opener", address);
        return;
    }
    // The opener returns at once; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
}

void AppServices::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    // The three names give a last level of 2, so 7 becomes 2 and -1 becomes 0. The clamp needs at
    // least one name, or its upper bound would fall below 0.
    const int last = static_cast<int>(m_qualityNames.size()) - 1;
    m_qualityLevel = std::clamp(level, 0, last);
}

AppServices::Clock::time_point AppServices::Now() const {
    return m_clockFixed ? m_fixedNow : Clock::now() + m_clockOffset;
}

void AppServices::SetNow(Clock::time_point instant) {
    m_clockFixed = true;
    m_fixedNow = instant;
}

void AppServices::AdvanceClock(Clock::duration by) {
    // Only the active mode moves: a fixed clock shifts its instant and leaves the offset alone,
    // while a running clock adds up its offsets.
    if (m_clockFixed)
        m_fixedNow += by;
    else
        m_clockOffset += by;
}

void AppServices::UseRealClock() {
    m_clockFixed = false;
    m_clockOffset = {};
}

}  // namespace engine
