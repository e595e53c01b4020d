/*
 * Does the file work behind the savers: builds paths in the data folder, deletes a save, and sets
 * aside one that would not load. Setting aside scans the folder for numbers in use, renames the
 * file, then scans again to trim old copies.
 */
#include "game/data/FileSaver.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "game/data/SaveDataError.h"

namespace Core::Data::saver_files {

std::string FinalSaveFilename(std::string_view baseFilename) {
    return fmt::format("{0}/{1}", engine::Engine::Current().app().dataFolder().string(), baseFilename);
}

void Delete(const std::string& filename) {
    // A missing file leaves the error code clear, so only a real failure throws.
    std::error_code error;
    std::filesystem::remove(filename, error);
    if (error) throw SaveDataError("cannot delete the save file " + filename + ": " + error.message());
}

namespace {
// The numbers of the kept copies beside `filename`: 0 for "{name}.unreadable", N for "{name}.unreadable.N".
std::vector<long> KeptCopyNumbers(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".unreadable";
    std::vector<long> numbers;
    std::error_code error;
    // If the folder cannot be opened, the loop has no entries and the result is the same as for no
    // copies.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name == prefix) {
            numbers.push_back(0);
        } else if (name.starts_with(prefix + ".")) {
            const std::string digits = name.substr(prefix.size() + 1);
            // At most nine digits fit a 32-bit long, so stol cannot go out of range.
            if (!digits.empty() && digits.size() < 10 &&
                digits.find_first_not_of("0123456789") == std::string::npos)
                numbers.push_back(std::stol(digits));
        }
    }
    // KeepAside relies on ascending order: the last number is the newest copy, the first ones the
    // oldest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string KeptCopyName(const std::string& filename, long number) {
    return number == 0 ? filename + ".unreadable" : fmt::format("{0}.unreadable.{1}", filename, number);
}
}  // namespace

std::string KeepAside(const std::string& filename) {
    std::vector<long> kept = KeptCopyNumbers(filename);
    // Copies 0, 1 and 4 lead to 5: gaps are not filled, so the order of numbers stays the order of
    // age.
    const std::string aside = KeptCopyName(filename, kept.empty() ? 0 : kept.back() + 1);
    std::error_code error;
    std::filesystem::rename(filename, aside, error);
    if (error) {
        engine::log::Error("cannot keep the unreadable save file {0} as {1}: {2}", filename, aside,
                           error.message());
        return {};
    }
    kept = KeptCopyNumbers(filename);
    // With six copies only i = 0 passes (0 + 5 < 6). Adding to i instead of subtracting from the
    // size avoids unsigned wrap-around when there are fewer than five.
    for (std::size_t i = 0; i + k_KeptUnreadableCopies < kept.size(); ++i)
        std::filesystem::remove(KeptCopyName(filename, kept[i]), error);
    return aside;
}

}  // namespace Core::Data::saver_files
