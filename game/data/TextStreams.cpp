/*
 * Keeps save text in memory on both sides of the file. The writer gathers its text and hands it
 * over whole to the durable write on Close. The file reader loads the bytes before it is returned,
 * so read errors surface on opening, not in ReadToEnd.
 */
#include "game/data/TextStreams.h"

#include <utility>

#include "engine/base/Files.h"
#include "game/data/SaveDataError.h"

namespace Core::Data {
namespace {

class FileTextWriter : public TextWriter {
public:
    explicit FileTextWriter(std::string path) : m_path(std::move(path)) {}
    void Write(std::string_view text) override { m_text.append(text); }
    void Close() override {
        // WriteDurably reports failure as a text, empty on success. A writer destroyed without
        // Close leaves the file untouched.
        if (const std::string error = engine::files::WriteDurably(m_path, m_text); !error.empty())
            throw SaveDataError(error);
    }

private:
    std::string m_path;
    std::string m_text;
};

class StringTextReader : public TextReader {
public:
    explicit StringTextReader(std::string text) : m_text(std::move(text)) {}
    // Moves the text out, so a second call returns an empty string.
    std::string ReadToEnd() override { return std::exchange(m_text, {}); }

private:
    std::string m_text;
};

}  // namespace

std::unique_ptr<TextWriter> OpenFileWriter(std::string path) {
    return std::make_unique<FileTextWriter>(std::move(path));
}

std::unique_ptr<TextReader> OpenFileReader(const std::string& path) {
    std::string why;
    std::optional<std::string> bytes = engine::files::Read(path, k_MaxSaveFileBytes, &why);
    if (!bytes) throw SaveDataError("cannot read the save file " + path + ": " + why);
    return TextReaderOver(std::move(*bytes));
}

std::unique_ptr<TextReader> TextReaderOver(std::string text) {
    return std::make_unique<StringTextReader>(std::move(text));
}

}  // namespace Core::Data
