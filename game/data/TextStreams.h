#pragma once
// The text streams a file saver writes a record through and reads it from. A writer holds what it is given
// until Close, which puts it in the file in one durable replace: a save cut short leaves the old file whole.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Core::Data {

class TextWriter {
public:
    virtual ~TextWriter() = default;
    virtual void Write(std::string_view text) = 0;
    // Finishes the file. Throws SaveDataError when it cannot be written; nothing is written before this.
    virtual void Close() = 0;
};

class TextReader {
public:
    virtual ~TextReader() = default;
    virtual std::string ReadToEnd() = 0;
};

// A writer that replaces the file at `path` with the UTF-8 text on Close.
std::unique_ptr<TextWriter> OpenFileWriter(std::string path);
// No record comes near this size; a bigger save file is refused unread.
inline constexpr std::size_t k_MaxSaveFileBytes = 1 << 20;

// A reader of the whole file at `path`. Throws SaveDataError when the file cannot be read, is not a regular
// file (a FIFO or a device is refused at once) or is larger than k_MaxSaveFileBytes.
std::unique_ptr<TextReader> OpenFileReader(const std::string& path);
// A reader of text already in memory.
std::unique_ptr<TextReader> TextReaderOver(std::string text);

}  // namespace Core::Data
