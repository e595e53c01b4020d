/*
 * Keeps scores and achievements in memory and rewrites the whole file after each change that
 * counts. Initialise has to run first: it loads the file, and until then reports are dropped and
 * screens refused. Showing a screen only records which one was asked for and logs it.
 */
#include "platform/games/LocalGameServices.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"

namespace platform {

namespace {
using json = nlohmann::json;

// Far more than any real list of boards and achievements; a bigger file is set aside unread.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Anything but Leaderboards reads as achievements, which suits Show, whose callers pass just the
// two real screens.
const char* ScreenName(GameServices::Screen screen) {
    return screen == GameServices::Screen::Leaderboards ? "leaderboards" : "achievements";
}
}  // namespace

// Looks the service up on every call, so the answer follows the engine that is current. A service
// made here is handed over to that engine and still needs Initialise.
GameServices& Games() {
    engine::Engine& running = engine::Engine::Current();
    if (GameServices* installed = running.findService<GameServices>()) return *installed;
    return *running.InstallService<GameServices>(
        std::make_unique<LocalGameServices>(running.app().dataFolder() / LocalGameServices::kFileName));
}

LocalGameServices::LocalGameServices(std::filesystem::path file) : m_file(std::move(file)) {}

void LocalGameServices::Initialise() {
    // A second call must not load again, since that would replace the lists in memory with the
    // file's.
    if (m_initialised) return;
    engine::files::RemoveInterruptedWrites(m_file);
    Load();
    m_initialised = true;
    engine::log::Info("[GameServices] Signed in ({} leaderboards, {} achievements)", m_leaderboards.size(),
                      m_achievements.size());
}

void LocalGameServices::Load() {
    std::error_code ec;
    // No file is the normal first start: the lists stay empty and nothing is logged.
    if (!std::filesystem::exists(m_file, ec)) return;
    std::string why;
    try {
        const auto bytes = engine::files::Read(m_file, kMaxFileBytes, &why);
        if (!bytes) throw std::runtime_error("it cannot be read: " + why);
        const json root = json::parse(*bytes);
        if (!root.is_object()) throw std::runtime_error("it is not a JSON object");
        // A missing key gives an empty list, while a key of the wrong type is refused by the
        // checks below.
        const json boardList = root.value("leaderboards", json::object());
        const json unlockedList = root.value("achievements", json::array());
        if (!boardList.is_object()) throw std::runtime_error("'leaderboards' is not an object");
        if (!unlockedList.is_array()) throw std::runtime_error("'achievements' is not a list");
        // Both lists are built in locals and moved into the members once everything has passed, so
        // a bad entry late in the file cannot leave half of it loaded.
        std::map<std::string, std::int64_t> boards;
        for (const auto& [name, best] : boardList.items()) {
            // A number with a fraction part, even 12.0, is refused here and not rounded.
            if (!best.is_number_integer())
                throw std::runtime_error("leaderboard \"" + name + "\" is not a whole number");
            boards[name] = best.get<std::int64_t>();
        }
        std::vector<std::string> unlocked;
        for (const json& id : unlockedList) {
            if (!id.is_string()) throw std::runtime_error("an achievement is not a text");
            unlocked.push_back(id.get<std::string>());
        }
        m_leaderboards = std::move(boards);
        m_achievements = std::move(unlocked);
    } catch (const std::exception& e) {
        // Moving the damaged file away keeps its content from being overwritten by the next Save.
        // The rename reports through the error code, so a failure here is logged and does not
        // escape the handler.
        const std::filesystem::path aside = m_file.string() + ".unreadable";
        std::filesystem::rename(m_file, aside, ec);
        if (ec)
            engine::log::Warning(
                "[GameServices] {} is unreadable ({}) and cannot be set aside ({}); starting empty",
                m_file.string(), e.what(), ec.message());
        else
            engine::log::Warning("[GameServices] {} is unreadable ({}); set aside as {}, starting empty",
                                 m_file.string(), e.what(), aside.string());
    }
}

void LocalGameServices::Save() const {
    json root{{"leaderboards", m_leaderboards}, {"achievements", m_achievements}};
    // A failed write is only logged. The lists in memory keep the change, so the next successful
    // save includes it.
    const std::string error = engine::files::WriteDurably(m_file, root.dump(2));
    if (!error.empty()) engine::log::Error("[GameServices] Cannot save {}: {}", m_file.string(), error);
}

void LocalGameServices::Show(Screen screen) {
    if (!m_initialised) {
        engine::log::Warning("[GameServices] The {} cannot show before sign-in", ScreenName(screen));
        return;
    }
    m_screen = screen;
    engine::log::Info("[GameServices] Showing the {}", ScreenName(screen));
}

void LocalGameServices::ShowLeaderboards() {
    Show(Screen::Leaderboards);
}

void LocalGameServices::ShowAchievements() {
    Show(Screen::Achievements);
}

void LocalGameServices::ReportScore(const std::string& leaderboard, std::int64_t score) {
    if (!m_initialised) return;
    // A new board takes the score whatever its value, even a negative one. With a best of 100,
    // reports of 80 or 100 return without touching the disk, and 120 replaces it.
    auto [entry, added] = m_leaderboards.try_emplace(leaderboard, score);
    if (!added && entry->second >= score) return;
    entry->second = score;
    Save();
}

void LocalGameServices::UnlockAchievement(const std::string& achievement) {
    if (!m_initialised) return;
    // Unlocking again is ignored, which keeps each name once, at its first position, and saves a
    // write.
    if (std::find(m_achievements.begin(), m_achievements.end(), achievement) != m_achievements.end()) return;
    m_achievements.push_back(achievement);
    engine::log::Info("[GameServices] Achievement unlocked: {}", achievement);
    Save();
}

}  // namespace platform
