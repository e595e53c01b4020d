#pragma once
// Stores one record of type T and reads it back.
#include <optional>

namespace Core::Data {

template <typename T>
class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    // Writes the record, replacing what was stored. Throws SaveDataError when it cannot.
    virtual void Save(const T& data) = 0;
    // Reads the record into `data`. False, and `data` empty, when nothing is stored; throws SaveDataError
    // when what is stored cannot be read as a record.
    virtual bool Load(std::optional<T>& data) = 0;
    // Removes what is stored.
    virtual void Delete() = 0;
};

}  // namespace Core::Data
