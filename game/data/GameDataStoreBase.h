#pragma once
// The profile record: the three volumes and the three currencies, with the values a first run starts with.
// Concrete records add their own members after these.
#include <cstdint>

#include "game/data/IDataStore.h"
#include "game/data/RecordJson.h"

namespace Core::Data {

class GameDataStoreBase : public IDataStore {
public:
    // Volumes as the options sliders set them, 0..1 (stored as given).
    float masterVolume = 1;
    float sfxVolume = 1;
    float musicVolume = 1;
    // Coins.
    std::int32_t currency = 100;
    std::int32_t gemsCurrency = 10;
    std::int32_t spinCurrency = 1;

protected:
    // These members, in this order, for the record's JSON form.
    void WriteBaseMembers(RecordJson& json) const;
    void ReadBaseMembers(const RecordJson& json);
};

}  // namespace Core::Data
