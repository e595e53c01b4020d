#pragma once
// The savers' common base: one record type bound to one file in the data folder, read and written through
// text streams that subclasses may replace (the enciphered saver does).
#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Files.h"
#include "game/data/IDataSaver.h"
#include "game/data/IDataStore.h"
#include "game/data/TextStreams.h"

namespace Core::Data {

namespace saver_files {
// "{data folder}/{baseFilename}".
std::string FinalSaveFilename(std::string_view baseFilename);
// Removes the file; a missing file is no error. Throws SaveDataError when it cannot be removed.
void Delete(const std::string& filename);
// Renames the file to "{filename}.unreadable", or "{filename}.unreadable.N" with the next free N when that
// name is taken, so that a file that fails to load is not lost when a new one takes its place and no earlier
// copy is overwritten. The newest k_KeptUnreadableCopies copies stay; older ones are removed. Returns the
// new name, or an empty string (logged) when the file could not be moved.
inline constexpr int k_KeptUnreadableCopies = 5;
std::string KeepAside(const std::string& filename);
}  // namespace saver_files

template <typename T>
requires std::derived_from<T, IDataStore>
class FileSaver : public IDataSaver<T> {
public:
    // Binds the saver to `baseFilename` in the data folder; the file is not touched.
    explicit FileSaver(std::string_view baseFilename) : m_Filename(GetFinalSaveFilename(baseFilename)) {}

    static std::string GetFinalSaveFilename(std::string_view baseFilename) {
        return saver_files::FinalSaveFilename(baseFilename);
    }

    // The full path of the file.
    const std::string& filename() const { return m_Filename; }

    void Delete() override { saver_files::Delete(m_Filename); }

    // Moves the file aside as "{file}.unreadable[.N]" (see saver_files::KeepAside).
    std::string KeepUnreadableCopy() const { return saver_files::KeepAside(m_Filename); }

    // Removes what saves cut short by a crash left beside the file (never the file itself).
    void RemoveInterruptedWrites() const { engine::files::RemoveInterruptedWrites(m_Filename); }

protected:
    // A writer whose Close replaces the file with the text written.
    virtual std::unique_ptr<TextWriter> GetWriteStream() { return OpenFileWriter(m_Filename); }
    // A reader of the existing file.
    virtual std::unique_ptr<TextReader> GetReadStream() { return OpenFileReader(m_Filename); }

private:
    const std::string m_Filename;
};

}  // namespace Core::Data
