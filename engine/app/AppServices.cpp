#include "engine/app/AppServices.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Empty when `folder` exists (or can be made) and this process may list, read and write in it.
std::string FolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "it cannot be created: " + ec.message();
    if (!std::filesystem::is_directory(folder, ec)) return "it is not a folder";
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return std::string("it may not be read and written: ") + std::strerror(errno);
    return {};
}
}  // namespace

AppServices::AppServices(std::filesystem::path dataFolder, std::string deviceId)
    : m_dataFolder(dataFolder.empty() ? DefaultDataFolder() : std::move(dataFolder)),
      m_deviceId(deviceId.empty() ? MachineDeviceId() : std::move(deviceId)) {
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
        if (in >> id && !id.empty()) return id;
    }
    return "unknown-device";
}

void AppServices::Quit() {
    m_quitRequested = true;
}

bool AppServices::IsOpenableAddress(const std::string& address) {
    std::string scheme;
    for (char c : address.substr(0, address.find(':')))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t rest = scheme.size() + 1;
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
    if (address.size() <= rest) return false;
    if (scheme != "mailto" && address.compare(rest, 2, "//") != 0) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f;
    });
}

bool AppServices::OpenAddress(const std::string& address) {
    // The scheme check also keeps out anything an opener could read as an option ("-..." has no scheme).
    if (!IsOpenableAddress(address)) {
        log::Warning("Address refused (only http, https and mailto open): {}", address);
        return false;
    }
    m_opened.push_back(address);
    log::Info("Open address: {}", address);
    if (m_opener) m_opener(address);
    return true;
}

void AppServices::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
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
