#pragma once
// Names of keys in the settings store. Only the options menu's three are in use.
class GlobalDefines {
public:
    static constexpr const char* KEY_PLAYER_GOLD = "KEY_PLAYER_GOLD";
    static constexpr const char* KEY_PLAYER_BEST_COUNT = "KEY_PLAYER_BEST_COUNT";
    static constexpr const char* KEY_SOUND = "SoundVol";
    static constexpr const char* KEY_MUSIC = "MusicVol";
    static constexpr const char* KEY_SENSITIVITY = "LookSensitivity";
    static constexpr const char* KEY_POSTPROCESSING = "PostProcessing";
    static constexpr const char* KEY_QUAILITY = "Quality";
};
