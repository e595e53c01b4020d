#include "game/data/FileSaver.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "game/data/SaveDataError.h"

namespace Core::Data::saver_files {

std::string FinalSaveFilename(std::string_view baseFilename) {
    return fmt::format("{0}/{1}", engine::Engine::Current().app().dataFolder().string(), baseFilename);
}

void Delete(const std::string& filename) {
    std::error_code error;
    std::filesystem::remove(filename, error);
    if (error) throw SaveDataError("cannot delete the save file " + filename + ": " + error.message());
}

std::string KeepAside(const std::string& filename) {
    const std::string aside = filename + ".unreadable";
    std::error_code error;
    std::filesystem::rename(filename, aside, error);
    if (error) {
        engine::log::Error("cannot keep the unreadable save file {0} as {1}: {2}", filename, aside,
                           error.message());
        return {};
    }
    return aside;
}

}  // namespace Core::Data::saver_files
