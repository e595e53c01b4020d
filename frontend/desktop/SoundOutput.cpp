/*
 * Turns the plays recorded by the scenes' sound players into SDL_mixer channels. Update gathers
 * the enabled players, pairs each with the entry kept for it in m_followed, starts the plays it
 * has not seen yet, then applies pause, stop, mute and volume to the channels still sounding.
 * Sample data is made once per clip name and stays in m_samples until the destructor, because
 * playing channels read from it. When the device could not be opened, m_open stays false and
 * Update does nothing.
 */
#include "frontend/desktop/SoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/base/Log.h"
#include "engine/content/ContentFolder.h"
#include "engine/loop/Engine.h"

namespace frontend::desktop {

namespace {
constexpr int kRate = 44100;
constexpr int kMixChannels = 32;

// Decibels become a linear factor: -20 dB gives 0.1 and 0 dB gives 1. The clamp means a parameter
// above 0 dB cannot amplify.
float Gain(float decibels) {
    return std::clamp(std::pow(10.0f, decibels / 20.0f), 0.0f, 1.0f);
}
}  // namespace

SoundOutput::SoundOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log::Warning("No sound: {}", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::log::Warning("No sound: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may run with other settings than those asked for, and Mix_QuickLoad_RAW converts
    // nothing, so Synthesize builds its samples from the values read here.
    Mix_QuerySpec(&m_rate, &m_format, &m_channels);
    if (m_format != AUDIO_S16SYS && m_format != AUDIO_F32SYS) {
        engine::log::Warning("No sound: the audio device wants sample format {}", m_format);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixChannels);
    m_open = true;
}

SoundOutput::~SoundOutput() {
    if (!m_open) return;
    // Channels must stop before their chunks are freed. The chunks only borrow their sample bytes,
    // which go later with m_samples.
    Mix_HaltChannel(-1);
    for (auto& [name, samples] : m_samples)
        if (samples.chunk) Mix_FreeChunk(samples.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::UseMixer(const engine::AudioMixer* mixer, MixerLevels levels) {
    m_mixer = mixer;
    m_levels = std::move(levels);
}

int SoundOutput::channelsPlaying() const {
    return m_open ? Mix_Playing(-1) : 0;
}

float SoundOutput::Level(bool music) const {
    if (!m_mixer) return 1.0f;
    float master = 0, group = 0;
    m_mixer->GetFloat(m_levels.master, master);
    m_mixer->GetFloat(music ? m_levels.music : m_levels.effects, group);
    return Gain(master) * Gain(group);
}

void SoundOutput::Update(engine::Engine& engine) {
    if (!m_open) return;
    m_found.clear();
    for (engine::Scene* scene : {&engine.scenes().active(), &engine.scenes().surviving()})
        for (const auto& root : scene->roots())
            Collect(*root);
    for (Followed& followed : m_followed)
        followed.seen = false;
    for (engine::SoundPlayer* player : m_found)
        Follow(*player);
    // Players that were destroyed, disabled or hidden fall silent.
    for (Followed& followed : m_followed)
        if (!followed.seen) {
            // Only the stored channels are used here, since the player itself may be gone.
            Halt(followed.clip);
            for (Channel& shot : followed.oneShots)
                Halt(shot);
        }
    std::erase_if(m_followed, [](const Followed& followed) { return !followed.seen; });
    // Stored last, because Follow compares play times with the previous update's time.
    m_lastUpdateTime = engine.time().time();
}

void SoundOutput::Collect(const engine::SceneObject& object) {
    // An inactive object silences its whole subtree, even children that are active themselves.
    if (!object.activeSelf()) return;
    for (engine::SoundPlayer* player : object.GetComponents<engine::SoundPlayer>())
        if (player->enabled()) m_found.push_back(player);
    for (const auto& child : object.children())
        Collect(*child);
}

void SoundOutput::Follow(engine::SoundPlayer& player) {
    auto it = std::find_if(m_followed.begin(), m_followed.end(),
                           [&](const Followed& followed) { return followed.player.get() == &player; });
    if (it == m_followed.end()) {
        // A player seen for the first time (new, or back from being hidden) sounds only the plays made since
        // the last update: older ones were over or belonged to a time it was silent.
        const auto& records = player.played();
        const auto fresh = std::count_if(records.begin(), records.end(), [this](const auto& record) {
            return record.time >= m_lastUpdateTime;
        });
        // With a playCount of 5 and 2 fresh records, playsSeen starts at 3, so StartPlays takes up
        // just those 2.
        m_followed.push_back({engine::Ref<engine::SoundPlayer>(&player),
                              player.playCount() - static_cast<std::size_t>(fresh),
                              {},
                              {},
                              false});
        it = std::prev(m_followed.end());
    }
    it->seen = true;
    StartPlays(*it);
    Align(*it);
}

void SoundOutput::StartPlays(Followed& followed) {
    engine::SoundPlayer& player = *followed.player;
    const auto& records = player.played();
    // Capped at the records at hand: 3 new plays with 2 records start 2. The newest are at the
    // back, so the loop begins at size minus fresh.
    const std::size_t fresh = std::min(player.playCount() - followed.playsSeen, records.size());
    followed.playsSeen = player.playCount();
    for (std::size_t i = records.size() - fresh; i < records.size(); ++i) {
        const engine::SoundPlayer::PlayRecord& record = records[i];
        Mix_Chunk* chunk = ChunkOf(record.clip, player);
        if (!chunk) continue;
        // A new play of the clip replaces the old one; halting first also frees a channel for the
        // call below.
        if (!record.oneShot) Halt(followed.clip);
        const int number = Mix_PlayChannel(-1, chunk, record.loop ? -1 : 0);
        if (number < 0) continue;  // every channel busy: this play is not heard
        const Channel channel{number, chunk, record.loop};
        if (record.oneShot)
            followed.oneShots.push_back(channel);
        else
            followed.clip = channel;
    }
}

void SoundOutput::Align(Followed& followed) {
    const engine::SoundPlayer& player = *followed.player;
    const bool paused = player.isPaused();
    auto align = [&](Channel& channel, bool over, float volumeScale) {
        if (!Sounding(channel)) return;
        // A paused player keeps its channel even if it reports that it is not playing, so that the
        // sound can resume.
        if (over && !paused) return Halt(channel);
        paused ? Mix_Pause(channel.number) : Mix_Resume(channel.number);
        const float volume = player.mute ? 0.0f : std::clamp(player.volume, 0.0f, 1.0f) * volumeScale;
        // Player volume 0.5 at level 0.1 gives 0.05 * 128 = 6.4, rounded to 6.
        Mix_Volume(channel.number,
                   static_cast<int>(std::lround(volume * Level(channel.music) * MIX_MAX_VOLUME)));
    };
    align(followed.clip, !player.isPlaying(), 1.0f);
    // One-shots share one count, so they are halted together when it reaches zero; a single one
    // that runs out is dropped by the erase below.
    const bool oneShotsOver = player.oneShotsPlaying() == 0;
    for (Channel& shot : followed.oneShots)
        align(shot, oneShotsOver, 1.0f);
    std::erase_if(followed.oneShots, [this](const Channel& shot) { return !Sounding(shot); });
}

bool SoundOutput::Sounding(const Channel& channel) const {
    // SDL_mixer reuses channel numbers, so the chunk is compared too: a number now playing another
    // chunk no longer counts. A paused channel still counts as playing.
    return channel.number >= 0 && Mix_Playing(channel.number) &&
           Mix_GetChunk(channel.number) == channel.chunk;
}

void SoundOutput::Halt(Channel& channel) {
    if (Sounding(channel)) Mix_HaltChannel(channel.number);
    channel = {};
}

Mix_Chunk* SoundOutput::ChunkOf(const std::string& clipName, const engine::SoundPlayer& player) {
    // A clip that failed to synthesise is found here with a null chunk, so it is neither tried nor
    // logged again.
    if (auto it = m_samples.find(clipName); it != m_samples.end()) return it->second.chunk;
    const engine::AudioClip* clip =
        player.clip && player.clip->name() == clipName ? player.clip.get() : nullptr;
    if (!clip && m_content) {
        try {
            clip = dynamic_cast<const engine::AudioClip*>(&m_content->GetAsset(clipName));
        } catch (const std::exception&) {
            clip = nullptr;
        }
    }
    if (!clip) {
        // Names that are not found get no entry in m_samples and are looked up at every play; this
        // list keeps the warning to one per name.
        if (std::find(m_missingLogged.begin(), m_missingLogged.end(), clipName) == m_missingLogged.end()) {
            m_missingLogged.push_back(clipName);
            engine::log::Warning("Sound {} is not an audio clip of the content; it is not heard", clipName);
        }
        return nullptr;
    }
    return Synthesize(*clip);
}

Mix_Chunk* SoundOutput::Synthesize(const engine::AudioClip& clip) {
    Samples& stored = m_samples[clip.name()];
    std::vector<float> mono;
    try {
        mono = clip.Synthesize(m_rate);
    } catch (const std::exception& error) {
        engine::log::Warning("Sound {} cannot be made: {}", clip.name(), error.what());
        return nullptr;
    }
    if (mono.empty()) return nullptr;
    const std::size_t sampleBytes = m_format == AUDIO_F32SYS ? sizeof(float) : sizeof(Sint16);
    const auto frame = static_cast<std::size_t>(m_channels) * sampleBytes;
    stored.bytes.resize(mono.size() * frame);
    unsigned char* out = stored.bytes.data();
    for (const float sample : mono)
        for (int c = 0; c < m_channels; ++c, out += sampleBytes) {
            if (m_format == AUDIO_F32SYS) {
                std::memcpy(out, &sample, sizeof(float));
            } else {
                // Clamped first, so a sample of 1.5 becomes 32767 instead of overflowing 16 bits.
                const auto value =
                    static_cast<Sint16>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
                std::memcpy(out, &value, sizeof(Sint16));
            }
        }
    // The chunk points into stored.bytes without copying, so that buffer must not be resized or
    // freed while the chunk is in use.
    stored.chunk = Mix_QuickLoad_RAW(stored.bytes.data(), static_cast<Uint32>(stored.bytes.size()));
    return stored.chunk;
}

}  // namespace frontend::desktop
