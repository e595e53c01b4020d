#pragma once
// The profile manager: one persistent instance, made with the first scene, that loads the save file when it
// is created and holds the record for the whole run. The currencies are read and written through it (never
// below 0) and the volumes are applied to the audio mixer; every change rewrites the whole file at once.
//
// A missing file starts a default profile (100 coins, 10 gems, 1 spin, volumes 1). A file that cannot be
// read resets the profile too, with the log line "Failed to load data, resetting"; the old file is kept
// beside the new one as "save.unreadable" (later ones as "save.unreadable.1", … never replacing an earlier
// copy), so a profile lost to, say, a changed device identifier can still be recovered by hand. When the
// data folder cannot be used at all, the profile lives in memory for the run and nothing is read or written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Ref.h"
#include "game/core/Singleton.h"
#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStoreBase.h"

namespace Core::Data {

template <typename TGameManager, typename TDataStore>
requires std::derived_from<TDataStore, GameDataStoreBase> && std::default_initializable<TDataStore>
class GameManagerBase : public Core::Utilities::PersistentSingleton<TGameManager> {
public:
    static constexpr const char* k_SavedGameFile = "save";

    // Receives the volumes in decibels; may be absent, and then SetVolumes does nothing.
    engine::Ref<engine::AudioMixer> gameMixer;
    // Names of the mixer's exposed parameters for the three volumes; an empty name skips that volume.
    std::string masterVolumeParameter;
    std::string sfxVolumeParameter;
    std::string musicVolumeParameter;

    std::int32_t coinsCurrency() const { return m_DataStore.currency; }
    std::int32_t gemsCurrency() const { return m_DataStore.gemsCurrency; }
    std::int32_t spinCurrency() const { return m_DataStore.spinCurrency; }
    // Store max(0, value) and save.
    void SetCoinsCurrency(std::int32_t value) { StoreCurrency(m_DataStore.currency, value); }
    void SetGemsCurrency(std::int32_t value) { StoreCurrency(m_DataStore.gemsCurrency, value); }
    void SetSpinCurrency(std::int32_t value) { StoreCurrency(m_DataStore.spinCurrency, value); }

    // The stored volumes, as they were set.
    virtual void GetVolumes(float& master, float& sfx, float& music) const {
        master = m_DataStore.masterVolume;
        sfx = m_DataStore.sfxVolume;
        music = m_DataStore.musicVolume;
    }

    // Applies the volumes (clamped to 0..1, in decibels) to the mixer's named parameters; with `save` also
    // stores them as given and saves. Without a mixer nothing is applied or stored.
    virtual void SetVolumes(float master, float sfx, float music, bool save) {
        engine::AudioMixer* mixer = gameMixer.get();
        if (!mixer) return;
        Apply(*mixer, masterVolumeParameter, master);
        Apply(*mixer, sfxVolumeParameter, sfx);
        Apply(*mixer, musicVolumeParameter, music);
        if (!save) return;
        m_DataStore.masterVolume = master;
        m_DataStore.sfxVolume = sfx;
        m_DataStore.musicVolume = music;
        SaveData();
    }

    // The record in memory, for displays and checks.
    const TDataStore& dataStore() const { return m_DataStore; }

protected:
    void CreationStep() override {
        Core::Utilities::PersistentSingleton<TGameManager>::CreationStep();
        LoadData();
    }

    // The mixer starts at the saved levels; the file is not rewritten.
    void FirstActivation() override {
        SetVolumes(m_DataStore.masterVolume, m_DataStore.sfxVolume, m_DataStore.musicVolume, false);
    }

    void LoadData() {
        m_DataSaver = std::make_unique<EncryptedJsonSaver<TDataStore>>(k_SavedGameFile);
        if (!DataFolderUsable()) {
            m_DataStore = TDataStore();
            return;
        }
        m_DataSaver->RemoveInterruptedWrites();
        std::optional<TDataStore> loaded;
        try {
            if (m_DataSaver->Load(loaded)) {
                m_DataStore = std::move(*loaded);
                // Currencies are never negative, even in a file that says otherwise (the next write
                // stores the mended values).
                for (std::int32_t* currency :
                     {&m_DataStore.currency, &m_DataStore.gemsCurrency, &m_DataStore.spinCurrency})
                    *currency = std::max<std::int32_t>(0, *currency);
                return;
            }
        } catch (const std::exception& error) {
            engine::log::Warning("Failed to load data, resetting");
            const std::string kept = m_DataSaver->KeepUnreadableCopy();
            if (!kept.empty())
                engine::log::Warning("[GAME] The unreadable save file is kept as {0}: {1}", kept,
                                     error.what());
        }
        m_DataStore = TDataStore();
        SaveData();
    }

    // Writes the whole record to the save file. Throws SaveDataError when the file cannot be written. Does
    // nothing in a run whose data folder cannot be used (said once at start-up).
    virtual void SaveData() {
        if (DataFolderUsable()) m_DataSaver->Save(m_DataStore);
    }

    static bool DataFolderUsable() { return engine::Engine::Current().app().dataFolderProblem().empty(); }

    // 0 -> -80 dB, 1 -> 0 dB, logarithmic between (0.5 -> about -12.1 dB), in 32-bit floats.
    static float LogarithmicDbTransform(float volume) {
        constexpr float kLn90 = 4.4998097f;
        return std::log(1.0f + 89.0f * volume) / kLn90 * 80.0f - 80.0f;
    }

    std::unique_ptr<FileSaver<TDataStore>> m_DataSaver;
    TDataStore m_DataStore;

private:
    void StoreCurrency(std::int32_t& field, std::int32_t value) {
        field = std::max<std::int32_t>(0, value);
        SaveData();
    }

    static void Apply(engine::AudioMixer& mixer, const std::string& parameter, float volume) {
        if (parameter.empty()) return;
        if (!mixer.SetFloat(parameter, LogarithmicDbTransform(std::clamp(volume, 0.0f, 1.0f))))
            engine::log::Warning("[GAME] Audio mixer {0} has no parameter {1}", mixer.name(), parameter);
    }
};

}  // namespace Core::Data
