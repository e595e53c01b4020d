/*
 * Reads whole files under a size limit, and replaces files so that a reader finds either the old
 * content or the new. A replacement keeps a fixed order: fill a hidden temporary file beside the
 * target, flush it, rename it over the target, then flush the folder. One mutex-guarded list of
 * throwaway folders, shared by the whole process, decides whether the two flushes take place.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine::files {

std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO with no writer returns at once; regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    // Closes the descriptor on every return below; a failure's message is built from errno before
    // this runs.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    // `bytes` never holds more than maxBytes, so the subtraction in the limit check cannot wrap.
    // With a limit of 100 and 90 bytes held, a read of 11 is refused because 11 > 10.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) return bytes;
        // A file that grows while it is read is held to the limit too.
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size())
            return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

namespace {

// A write of "name" goes through ".name.XXXXXX" in the same folder.
std::string TemporaryPrefix(const std::filesystem::path& path) {
    std::string prefix = path.filename().string();
    prefix.insert(0, 1, '.');  // built in place: "." + name + "." trips a false -Wrestrict of g++ 12 at -O3
    prefix.push_back('.');
    return prefix;
}
constexpr std::size_t kTemporarySuffixLength = 6;

std::string Failure(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// A rename changes the folder, which flushing the file does not cover. Failures go unreported,
// since the new file is already in place by then.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct ThrowawayFolders {
    std::mutex mutex;
    std::vector<std::filesystem::path> folders;
};

ThrowawayFolders& Throwaway() {
    static ThrowawayFolders folders;
    return folders;
}

// Whole components: "/tmp/a" holds "/tmp/a/save", not "/tmp/ab/save".
bool Holds(const std::filesystem::path& folder, const std::filesystem::path& path) {
    // Reaching the end of `folder` means all its components matched, so a folder also holds
    // itself. Only the path text is compared: links and the current directory play no part.
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

}  // namespace

ThrowawayFolder::ThrowawayFolder(std::filesystem::path folder) : m_folder(folder.lexically_normal()) {
    // A trailing slash counts as an empty last component, which would keep Holds from matching
    // "/tmp/a/save".
    if (!m_folder.has_filename()) m_folder = m_folder.parent_path();  // "/tmp/a/" is "/tmp/a"
    ThrowawayFolders& throwaway = Throwaway();
    const std::lock_guard lock(throwaway.mutex);
    throwaway.folders.push_back(m_folder);
}

ThrowawayFolder::~ThrowawayFolder() {
    ThrowawayFolders& throwaway = Throwaway();
    const std::lock_guard lock(throwaway.mutex);
    auto& folders = throwaway.folders;
    // Erases a single entry, so a folder registered by two objects stays throwaway until both are
    // gone.
    folders.erase(std::find(folders.begin(), folders.end(), m_folder));
}

bool IsThrowaway(const std::filesystem::path& path) {
    const std::filesystem::path normal = path.lexically_normal();
    ThrowawayFolders& throwaway = Throwaway();
    const std::lock_guard lock(throwaway.mutex);
    return std::any_of(throwaway.folders.begin(), throwaway.folders.end(),
                       [&normal](const std::filesystem::path& folder) { return Holds(folder, normal); });
}

std::string WriteDurably(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    // An error here is not looked at: without the folder, mkstemp below fails and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    const std::string name = TemporaryPrefix(path) + std::string(kTemporarySuffixLength, 'X');
    std::string temp = (folder / name).string();
    // mkstemp replaces the six X in place, so from here on `temp` is the real name that the rename
    // and the clean-ups need.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Failure("cannot create a temporary file beside", path);

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built first, because close and unlink may change errno.
            std::string error = Failure("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return error;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool flush = !IsThrowaway(path);
    const bool synced = !flush || ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even after a failed flush. The rename
    // below waits for both, or the target could name content that never reached the disk.
    if (::close(fd) != 0 || !synced) {
        std::string error = Failure("cannot flush", temp);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string error = Failure("cannot replace", path);
        ::unlink(temp.c_str());
        return error;
    }
    if (flush) SyncFolder(folder);
    return {};
}

int RemoveInterruptedWrites(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // The length check spares the temporary files of longer names. For "save.json" the prefix
        // ".save.json." has 11 characters, so only names of 17 match; ".save.json.bak.XXXXXX",
        // from a write of "save.json.bak", has 21.
        if (name.size() == prefix.size() + kTemporarySuffixLength && name.starts_with(prefix) &&
            std::filesystem::remove(entry.path(), ec))
            ++removed;
    }
    return removed;
}

}  // namespace engine::files
