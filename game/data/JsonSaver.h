#pragma once
// A saver that stores its record as JSON text on one line. The record type says how it is written and read
// back: `std::string ToJson() const` and `static T FromJson(std::string_view)`, which throws SaveDataError
// for text that is not such a record.
#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/data/FileSaver.h"

namespace Core::Data {

template <typename T>
concept JsonRecord = requires(const T& record, std::string_view text) {
    { record.ToJson() } -> std::convertible_to<std::string>;
    { T::FromJson(text) } -> std::same_as<T>;
};

template <typename T>
requires JsonRecord<T>
class JsonSaver : public FileSaver<T> {
public:
    using FileSaver<T>::FileSaver;

    void Save(const T& data) override {
        const std::string text = data.ToJson();
        const auto writer = this->GetWriteStream();
        writer->Write(text);
        writer->Close();
    }

    bool Load(std::optional<T>& data) override {
        data.reset();
        std::error_code error;
        // A broken link counts as missing; a folder that cannot be searched is an error of the read below.
        if (!std::filesystem::exists(this->filename(), error) && !error) return false;
        const auto reader = this->GetReadStream();
        data = T::FromJson(reader->ReadToEnd());
        return true;
    }
};

}  // namespace Core::Data
