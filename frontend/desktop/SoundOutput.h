#pragma once
// Sound through SDL2_mixer: every sound player of the running scenes is heard as it plays. Its clips are
// synthesised once at the device's rate and kept; a play of the clip or of a one-shot starts a channel,
// the player's pause, stop, mute and volume follow it every frame, and the mixer's decibel parameters set the
// master level and the levels of music (looping clips) and effects (everything else).
// Without an audio device the game goes on silent (logged once).
#include <map>
#include <string>
#include <vector>

#include "engine/object/Ref.h"

struct Mix_Chunk;

namespace engine {
class AudioClip;
class AudioMixer;
class Engine;
class SceneObject;
class SoundPlayer;
namespace content {
class ContentFolder;
}
}  // namespace engine

namespace frontend::desktop {

// Which exposed parameters of the mixer give which level.
struct MixerLevels {
    std::string master = "MasterVolume";
    std::string music = "MusicVolume";
    std::string effects = "SfxVolume";
};

class SoundOutput {
public:
    // Opens the audio device.
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool open() const { return m_open; }
    // The mixer whose parameters set the levels; nullptr: every level at 0 dB.
    void UseMixer(const engine::AudioMixer* mixer, MixerLevels levels = {});
    // One-shot clips are found by name among the content's assets.
    void UseContent(engine::content::ContentFolder* content) { m_content = content; }

    // Starts the plays made since the last update and brings the sounding ones in line with their players.
    void Update(engine::Engine& engine);
    // Channels sounding now.
    int channelsPlaying() const;

private:
    struct Channel {
        int number = -1;
        Mix_Chunk* chunk = nullptr;
        bool music = false;
    };
    struct Followed {
        engine::Ref<engine::SoundPlayer> player;
        std::size_t playsSeen = 0;
        Channel clip;
        std::vector<Channel> oneShots;
        bool seen = false;  // in this update
    };
    struct Samples {
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    void Collect(const engine::SceneObject& object);
    void Follow(engine::SoundPlayer& player);
    void StartPlays(Followed& followed);
    void Align(Followed& followed);
    bool Sounding(const Channel& channel) const;
    void Halt(Channel& channel);
    float Level(bool music) const;
    Mix_Chunk* ChunkOf(const std::string& clipName, const engine::SoundPlayer& player);
    Mix_Chunk* Synthesize(const engine::AudioClip& clip);

    bool m_open = false;
    int m_rate = 0;
    unsigned short m_format = 0;
    int m_channels = 0;
    const engine::AudioMixer* m_mixer = nullptr;
    MixerLevels m_levels;
    engine::content::ContentFolder* m_content = nullptr;
    // Scaled game time of the last update; plays at or after it are new.
    double m_lastUpdateTime = -1.0;
    std::vector<Followed> m_followed;
    std::vector<engine::SoundPlayer*> m_found;  // kept for its capacity
    std::map<std::string, Samples> m_samples;
    std::vector<std::string> m_missingLogged;
};

}  // namespace frontend::desktop
