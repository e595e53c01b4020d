#pragma once
// Application services: the data folder, the device identifier, the platform, quit, opening an address,
// screen sleep, graphics quality levels, the target frame rate, and a wall clock that tests and scripts
// can set or move.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class Platform { Android, IPhone, Other };

class AppServices {
public:
    using Clock = std::chrono::system_clock;

    // Empty `dataFolder`/`deviceId` take the user's data folder and the machine's identifier.
    AppServices(std::filesystem::path dataFolder, std::string deviceId, bool headless);

    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
    // Why the data folder cannot be used (it cannot be made, is a file, or may not be read or written), or
    // empty when it can. When it cannot, the run keeps settings and progress in memory and saves nothing.
    const std::string& dataFolderProblem() const { return m_dataFolderProblem; }
    const std::string& deviceId() const { return m_deviceId; }
    Platform platform() const { return m_platform; }
    void SetPlatform(Platform platform) { m_platform = platform; }
    bool headless() const { return m_headless; }

    void Quit();
    bool quitRequested() const { return m_quitRequested; }

    // Opens a web address with the desktop's opener (argument vector, never a shell); headless runs only
    // log it. Every address asked for is kept in openedAddresses().
    void OpenAddress(const std::string& address);
    const std::vector<std::string>& openedAddresses() const { return m_opened; }

    int targetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // Seconds of inactivity before the screen sleeps; negative: never.
    int screenSleepTimeout() const { return m_sleepTimeout; }
    void SetScreenSleepTimeout(int seconds) { m_sleepTimeout = seconds; }
    static constexpr int kNeverSleep = -1;

    const std::vector<std::string>& qualityLevelNames() const { return m_qualityNames; }
    int qualityLevel() const { return m_qualityLevel; }
    // Out-of-range levels are clamped to the known ones.
    void SetQualityLevel(int level, bool applyExpensiveChanges = true);

    // The wall clock: real time moved by an offset, or a fixed instant when set.
    Clock::time_point Now() const;
    void SetNow(Clock::time_point instant);
    void AdvanceClock(Clock::duration by);
    void UseRealClock();

    static std::filesystem::path DefaultDataFolder();
    static std::string MachineDeviceId();

private:
    std::filesystem::path m_dataFolder;
    std::string m_dataFolderProblem;
    std::string m_deviceId;
    bool m_headless;
    Platform m_platform = Platform::Other;
    bool m_quitRequested = false;
    std::vector<std::string> m_opened;
    int m_targetFrameRate = -1;
    int m_sleepTimeout = 0;
    std::vector<std::string> m_qualityNames{"Low", "Medium", "High"};
    int m_qualityLevel = 0;
    bool m_clockFixed = false;
    Clock::time_point m_fixedNow{};
    Clock::duration m_clockOffset{};
};

}  // namespace engine
