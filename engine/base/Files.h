#pragma once
// Whole-file reads and durable writes. A write goes to a temporary file in the same folder, is flushed to
// disk and renamed over the target, so an interrupted write never leaves a damaged file behind.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

inline constexpr std::size_t kAnySize = static_cast<std::size_t>(-1);

// The file's bytes, or nothing when it cannot be read; `error` (optional) then says why. Only regular files
// are read (a link counts as its target): a FIFO, a device or a folder is refused at once, never waited on,
// and so is a file larger than `maxBytes`.
std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes = kAnySize,
                                std::string* error = nullptr);

// Replaces `path` with `bytes` durably. Returns an empty string on success, else what went wrong.
// The folder is created when missing. Below a throwaway folder the file is replaced the same way but not
// flushed to disk: nothing there outlives the run, and each flush can cost milliseconds.
std::string WriteDurably(const std::filesystem::path& path, std::string_view bytes);

// While it lives, `folder` is throwaway: a fresh data folder removed when a script or a dump ends.
class ThrowawayFolder {
public:
    explicit ThrowawayFolder(std::filesystem::path folder);
    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

private:
    std::filesystem::path m_folder;
};

// Whether `path` lies in a throwaway folder (or is one).
bool IsThrowaway(const std::filesystem::path& path);

// Removes the temporary files that writes of `path` cut short by a crash left beside it. Call it where no
// other write of `path` can be under way (at start-up). Returns how many were removed.
int RemoveInterruptedWrites(const std::filesystem::path& path);

}  // namespace engine::files
