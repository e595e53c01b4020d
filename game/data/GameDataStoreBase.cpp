/*
 * Copies the volumes and currencies between the record's fields and JSON members of fixed names.
 * The names belong to the save format: each must be the same in both functions, and renaming one
 * loses that value from files already written.
 */
#include "game/data/GameDataStoreBase.h"

#include <nlohmann/json.hpp>

namespace Core::Data {

void GameDataStoreBase::WriteBaseMembers(RecordJson& json) const {
    json["masterVolume"] = masterVolume;
    json["sfxVolume"] = sfxVolume;
    json["musicVolume"] = musicVolume;
    json["currency"] = currency;
    json["gemsCurrency"] = gemsCurrency;
    json["spinCurrency"] = spinCurrency;
}

void GameDataStoreBase::ReadBaseMembers(const RecordJson& json) {
    ReadMember(json, "masterVolume", masterVolume);
    ReadMember(json, "sfxVolume", sfxVolume);
    ReadMember(json, "musicVolume", musicVolume);
    ReadMember(json, "currency", currency);
    ReadMember(json, "gemsCurrency", gemsCurrency);
    ReadMember(json, "spinCurrency", spinCurrency);
}

}  // namespace Core::Data
