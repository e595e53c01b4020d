#pragma once
// A record that a saver stores. The savers never call these hooks; a record may use them for its own
// bookkeeping around a save or a load.
namespace Core::Data {

class IDataStore {
public:
    virtual ~IDataStore() = default;
    virtual void PreSave() = 0;
    virtual void PostLoad() = 0;
};

}  // namespace Core::Data
