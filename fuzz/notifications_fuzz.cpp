// The local notifications file against arbitrary bytes: nothing may crash, and whatever a damaged file
// held, a notification scheduled over it must read back exactly.
//
// With clang, instrumenting the libraries too (the target's own flags cover only this file):
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
//   cmake --build build/fuzz -j8 --target notifications_fuzz
//   mkdir -p /tmp/notifications-corpus && build/fuzz/fuzz/notifications_fuzz -max_total_time=120
//   /tmp/notifications-corpus
#include <unistd.h>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "platform/notifications/LocalNotifications.h"

namespace {

const std::filesystem::path& File() {
    static const std::filesystem::path file = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("notifications-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder / "notifications.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::SetConsoleEnabled(false);
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto now = std::chrono::system_clock::from_time_t(1'800'000'000);
    platform::LocalNotifications service(File(), [now] { return now; });
    service.pending();
    service.delivered();
    service.GetApplicationIconBadgeNumber();
    service.CancelAllPendingLocalNotifications();
    const platform::NotificationContent reminder{"Title", "Sub", "Body", 2};
    const auto due = platform::LocalDateTime::FromInstant(now + std::chrono::hours(24));
    service.ScheduleLocalNotification(due, reminder);
    const auto pending = platform::LocalNotifications(File(), [now] { return now; }).pending();
    if (pending.size() != 1 || pending[0].content != reminder || pending[0].due != due) std::abort();
    return 0;
}
