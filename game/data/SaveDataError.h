#pragma once
// A save file that cannot be written, or read back as a record: a file system error, a cipher failure (the
// file comes from another device or is damaged), or text that is not a record.
#include "engine/base/Errors.h"

namespace Core::Data {

class SaveDataError : public engine::Error {
public:
    using engine::Error::Error;
};

}  // namespace Core::Data
