/*
 * Keeps badge, pending and delivered notifications in one JSON file and works on a fresh copy of
 * it in every operation. Load also does the delivering: whatever has come due by the clock moves
 * from pending to delivered and sets the badge. Operations that change something load, edit and
 * save, which stores those moves too. The plain queries do not save, so the same moves are worked
 * out again on the next load.
 */
#include "platform/notifications/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace platform {

namespace {
using nlohmann::json;

// Far more than any real list of notifications; a bigger file is treated as unreadable.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// The keys and the date text must match what FromJson reads, since a missing or mistyped one makes
// the whole file unreadable. The badge here belongs to the notification and is separate from the
// one at the top of the file.
json ToJson(const ScheduledNotification& n) {
    return json{{"title", n.content.title},
                {"subtitle", n.content.subtitle},
                {"body", n.content.body},
                {"badge", n.content.badge},
                {"due", n.due.ToText()}};
}

// Throws std::runtime_error naming what is wrong; nothing (logged) for a date the clock cannot hold, so
// that one such entry is dropped and the others kept.
std::optional<ScheduledNotification> FromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("a notification is not an object");
    // Looks the key up before reading it, because indexing a constant JSON object with a missing
    // key is not allowed.
    auto text = [&j](const char* key) {
        if (!j.contains(key) || !j[key].is_string())
            throw std::runtime_error(std::string("a notification has no text '") + key + "'");
        return j[key].get<std::string>();
    };
    if (!j.contains("badge") || !j["badge"].is_number_integer())
        throw std::runtime_error("a notification has no whole-number 'badge'");
    const auto due = LocalDateTime::Parse(text("due"));
    if (!due) throw std::runtime_error("a notification's 'due' is not a date and time: " + text("due"));
    // Comes after parsing because a well-formed date can still lie outside the range: one in the
    // year 3000 parses, but is dropped here.
    if (!due->InClockRange()) {
        engine::log::Warning(
            "[NOTIFICATIONS] a notification due at {} is dropped: the date is outside {} to {}", text("due"),
            LocalDateTime::kFirstYear, LocalDateTime::kLastYear);
        return std::nullopt;
    }
    return ScheduledNotification{{text("title"), text("subtitle"), text("body"), j["badge"].get<int>()},
                                 *due};
}

std::vector<ScheduledNotification> ListFromJson(const json& root, const char* key) {
    std::vector<ScheduledNotification> list;
    // A missing list counts as empty, whereas one of the wrong type throws and costs the whole
    // file.
    if (!root.contains(key)) return list;
    if (!root[key].is_array()) throw std::runtime_error(std::string("'") + key + "' is not a list");
    for (const json& item : root[key])
        if (auto notification = FromJson(item)) list.push_back(std::move(*notification));
    return list;
}
}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file, Clock clock, bool initialized)
    : m_file(std::move(file)), m_clock(std::move(clock)), m_initialized(initialized) {
    // Writes are whole and synchronous, so whatever temporary file is beside the file now was cut short.
    engine::files::RemoveInterruptedWrites(m_file);
}

LocalNotifications::State LocalNotifications::Load() const {
    State state;
    std::string why;
    std::error_code missing;
    const auto bytes = engine::files::Read(m_file, kMaxFileBytes, &why);
    // A file that does not exist is the ordinary first start and gets no warning. The link itself
    // is examined, not its target, so a dangling link still counts as present and is reported.
    if (!bytes &&
        std::filesystem::symlink_status(m_file, missing).type() != std::filesystem::file_type::not_found)
        engine::log::Warning("[NOTIFICATIONS] {} cannot be read ({}); starting with no notifications",
                             m_file.string(), why);
    if (bytes) {
        try {
            const json root = json::parse(*bytes);
            if (!root.is_object()) throw std::runtime_error("the file is not a JSON object");
            if (root.contains("badge")) {
                if (!root["badge"].is_number_integer())
                    throw std::runtime_error("'badge' is not a whole number");
                state.badge = root["badge"].get<int>();
            }
            state.pending = ListFromJson(root, "pending");
            state.delivered = ListFromJson(root, "delivered");
        } catch (const std::exception& e) {
            engine::log::Warning("[NOTIFICATIONS] {} is unreadable ({}); starting with no notifications",
                                 m_file.string(), e.what());
            // The badge or the pending list may already be filled when a later part throws.
            // Starting over avoids mixing them with an empty rest.
            state = State{};
        }
    }
    // Read once, so that all notifications are compared with the same instant.
    const auto now = m_clock();
    // Puts those still to come in front and the due ones behind, each group in its stored order.
    // At 12:00, entries for 11:00, 13:00 and 12:00 become 13:00, then 11:00 and 12:00, as one due
    // exactly now counts as due.
    auto due =
        std::stable_partition(state.pending.begin(), state.pending.end(),
                              [&now](const ScheduledNotification& n) { return n.due.ToInstant() > now; });
    for (auto it = due; it != state.pending.end(); ++it) {
        // Each due notification overwrites the badge, so the last one in stored order decides it.
        state.badge = it->content.badge;
        state.delivered.push_back(*it);
    }
    // Has to follow the copying above, which still reads these entries.
    state.pending.erase(due, state.pending.end());
    return state;
}

void LocalNotifications::Save(const State& state) const {
    json root{{"badge", state.badge}, {"pending", json::array()}, {"delivered", json::array()}};
    for (const auto& n : state.pending)
        root["pending"].push_back(ToJson(n));
    for (const auto& n : state.delivered)
        root["delivered"].push_back(ToJson(n));
    // A failure is only logged, and callers are not told that their change was not stored.
    if (const std::string error = engine::files::WriteDurably(m_file, root.dump(2)); !error.empty())
        engine::log::Error("[NOTIFICATIONS] could not write {}: {}", m_file.string(), error);
}

// Loading delivers what is due first, so notifications that came due since the last save are
// cleared as well.
void LocalNotifications::ClearAllDeliveredNotifications() {
    State state = Load();
    state.delivered.clear();
    Save(state);
}

// Notifications already due have become delivered by the time the list is cleared, so they stay
// and only future ones are cancelled.
void LocalNotifications::CancelAllPendingLocalNotifications() {
    State state = Load();
    state.pending.clear();
    Save(state);
}

// The answer includes badges of notifications that have come due since the file was last written.
int LocalNotifications::GetApplicationIconBadgeNumber() {
    return Load().badge;
}

// Saving also stores the deliveries made by the load, so an old due notification cannot overwrite
// this badge later. One that comes due afterwards still will.
void LocalNotifications::SetApplicationIconBadgeNumber(int badge) {
    State state = Load();
    state.badge = badge;
    Save(state);
}

void LocalNotifications::ScheduleLocalNotification(const LocalDateTime& due,
                                                   const NotificationContent& content) {
    if (!m_initialized) {
        engine::log::Warning("[NOTIFICATIONS] the service is not initialised; '{}' was not scheduled",
                             content.body);
        return;
    }
    State state = Load();
    // A date already past is accepted and stored as pending; the next load delivers it.
    state.pending.push_back({content, due});
    Save(state);
}

std::vector<ScheduledNotification> LocalNotifications::pending() {
    return Load().pending;
}

std::vector<ScheduledNotification> LocalNotifications::delivered() {
    return Load().delivered;
}

}  // namespace platform
