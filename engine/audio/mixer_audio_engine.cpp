/*
 * Plays music and effects through SDL_mixer, loading each sound once and keeping it in a map under
 * its asset name. An effect passes from the map to a claimed channel, through a resampled copy
 * when its pitch is not 1, and then gets its volume and panning before it starts. Gain and copy
 * are kept per channel, so a volume change can be applied again to everything playing. The device
 * has to be open before an engine is constructed, which create ensures, and the destructor closes
 * it after the sounds are freed.
 */
#include "engine/audio/mixer_audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/log.h"

namespace engine {
namespace {

// Sizes the mixer's channel set and both per-channel vectors, so a channel number below this is a
// valid index into either.
constexpr int effectChannels = 16;

// Maps 0..1 onto the mixer's integer scale, clamping first: with a maximum of 128, 0.5 gives 64
// and 1.7 gives 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The mixer has no pitch control; playing the samples as if recorded at another rate changes
// pitch (and length), which is what a pitched effect means here.
Mix_Chunk* resampled(const Mix_Chunk* source, float pitch) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return nullptr;
    // Claiming a different source rate is what shifts the pitch: at 44100 Hz a pitch of 2 declares
    // 88200 Hz, so conversion back to 44100 leaves half the samples, heard in half the time an
    // octave higher.
    const int sourceRate = static_cast<int>(std::lround(frequency * std::clamp(pitch, 0.25f, 4.0f)));
    SDL_AudioStream* stream = SDL_NewAudioStream(format, channels, sourceRate, format, channels, frequency);
    if (!stream) return nullptr;
    Mix_Chunk* chunk = nullptr;
    // The flush makes the converter give up the samples it still holds; without it the size read
    // next would miss the end of the sound.
    if (SDL_AudioStreamPut(stream, source->abuf, static_cast<int>(source->alen)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        const int size = SDL_AudioStreamAvailable(stream);
        auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(size)));
        chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
        if (buffer && chunk) {
            // allocated = 1 lets Mix_FreeChunk free the buffer with the chunk.
            *chunk = Mix_Chunk{1, buffer, static_cast<Uint32>(SDL_AudioStreamGet(stream, buffer, size)), MIX_MAX_VOLUME};
        } else {
            // Either allocation may have failed alone, so both are released; SDL_free accepts
            // null.
            SDL_free(buffer);
            SDL_free(chunk);
            chunk = nullptr;
        }
    }
    SDL_FreeAudioStream(stream);
    return chunk;
}

// Holds back what is written to stderr while the device opens. The system's sound libraries
// under SDL print their own lines there when a machine has no sound card; the one line the
// engine logs after them, with SDL's reason, says all the player needs. When the device opens,
// what was held back (a driver's own notice, say) is passed on after all.
class HeldStandardError {
public:
    HeldStandardError() {
        // Text already buffered must go to the real stderr before the descriptor is redirected.
        std::fflush(stderr);
        held_ = std::tmpfile();
        // This duplicate is the one remaining way back to the original stderr once dup2 has
        // replaced it.
        saved_ = dup(STDERR_FILENO);
        if (!held_ || saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) restore();
    }
    ~HeldStandardError() { restore(); }
    void passOn() {
        // Writes to the saved descriptor, because STDERR_FILENO still points at the temporary file
        // being read.
        if (!held_ || saved_ < 0) return;
        std::fflush(stderr);
        std::rewind(held_);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, held_)) > 0;)
            if (write(saved_, buffer, n) < 0) break;
    }
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

private:
    void restore() {
        // Flushing comes first so that buffered text lands in the temporary file rather than on
        // the real stderr. Clearing saved_ and held_ makes a second call, from the destructor
        // after a failed constructor setup, harmless.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        if (held_) std::fclose(held_);
        held_ = nullptr;
    }
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

// Starts SDL's audio and opens the device; on failure, the reason.
bool openDevice(std::string& reason) {
    // Every return restores stderr through the destructor; the failing ones skip passOn, so the
    // text held back is dropped with the temporary file.
    HeldStandardError held;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The reason is copied before the shutdown calls, which could replace SDL's current error.
        reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    held.passOn();
    return true;
}

}  // namespace

std::unique_ptr<MixerAudioEngine> MixerAudioEngine::create() {
    if (std::string reason; !openDevice(reason)) {
        log("AudioEngine: no audio device, playing on silently: %s", reason.c_str());
        return nullptr;
    }
    return std::unique_ptr<MixerAudioEngine>(new MixerAudioEngine());
}

MixerAudioEngine::MixerAudioEngine()
    : channelGain_(effectChannels, 1.0f), channelCopy_(effectChannels, nullptr) {
    Mix_AllocateChannels(effectChannels);
}

MixerAudioEngine::~MixerAudioEngine() {
    // Playback stops before any sound is freed, since the mixer reads chunk memory from its audio
    // thread, and the device closes after the last sound is gone.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* copy : channelCopy_) Mix_FreeChunk(copy);
    for (const auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    for (const auto& [path, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is not stored in the map; the reported name makes findSound return "" next time,
// so the file is not decoded again.
template <typename Sound, typename Load>
Sound* MixerAudioEngine::loadOnce(std::map<std::string, Sound*>& loaded, const std::string& path, Load load) {
    if (const auto found = loaded.find(path); found != loaded.end()) return found->second;
    const std::string fullPath = findSound(path);
    if (fullPath.empty()) return nullptr;
    Sound* sound = load(fullPath.c_str());
    if (!sound) {
        reportUnusable(path, Mix_GetError());
        return nullptr;
    }
    loaded[path] = sound;
    return sound;
}

Mix_Music* MixerAudioEngine::loadMusic(const std::string& path) {
    return loadOnce(music_, path, [](const char* file) { return Mix_LoadMUS(file); });
}

Mix_Chunk* MixerAudioEngine::loadEffect(const std::string& path) {
    return loadOnce(effects_, path, [](const char* file) { return Mix_LoadWAV(file); });
}

void MixerAudioEngine::preloadMusic(const std::string& path) { loadMusic(path); }

void MixerAudioEngine::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = loadMusic(path);
    if (!music) return;
    // The mixer takes -1 as repeat without end and 0 as play once.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        log("AudioEngine: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    // Set after a successful start, so stopMusic can find which track to release.
    playingMusic_ = path;
}

void MixerAudioEngine::pauseMusic() { Mix_PauseMusic(); }

void MixerAudioEngine::resumeMusic() { Mix_ResumeMusic(); }

void MixerAudioEngine::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData) {
        // With no track started since the last stop the name is empty; a track that ended by
        // itself still has its name here and can be released.
        if (const auto found = music_.find(playingMusic_); found != music_.end()) {
            Mix_FreeMusic(found->second);
            music_.erase(found);
        }
    }
    playingMusic_.clear();
}

void MixerAudioEngine::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void MixerAudioEngine::preloadEffect(const std::string& path) { loadEffect(path); }

// A free channel, or the one playing the oldest effect when all are busy.
int MixerAudioEngine::claimChannel() {
    int channel = Mix_GroupAvailable(-1);
    // Group -1 covers all channels, and a negative answer means none is idle.
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
        Mix_HaltChannel(channel);
    }
    return channel;
}

void MixerAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) return;
    const int channel = claimChannel();
    // Guards the vector accesses below, as the mixer can answer -1 when it finds no channel.
    if (channel < 0 || channel >= effectChannels) return;
    // The claimed channel is idle by now, so nothing is still reading the copy from its previous
    // play.
    Mix_FreeChunk(channelCopy_[channel]);
    channelCopy_[channel] = nullptr;
    if (pitch != 1.0f) {
        channelCopy_[channel] = resampled(chunk, pitch);
        // If resampling fails, the effect plays at its recorded pitch instead of being dropped.
        if (channelCopy_[channel]) chunk = channelCopy_[channel];
    }
    // Stored apart from the effects volume so that setEffectsVolume can combine them again later.
    // A gain above 1 is allowed, and the product is clamped: 2 at volume 0.4 gives 0.8, or 102 of
    // 128.
    channelGain_[channel] = std::max(gain, 0.0f);
    applyChannelVolume(channel);
    // Panning lowers the far side and never raises the near one: pan 0.5 gives right 255 and left
    // 128, while pan 0 leaves both at 255.
    const float right = std::clamp(1.0f + pan, 0.0f, 1.0f);
    const float left = std::clamp(1.0f - pan, 0.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("AudioEngine: cannot play effect %s: %s", path.c_str(), Mix_GetError());
    }
}

void MixerAudioEngine::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGain_[channel]));
}

void MixerAudioEngine::pauseAllEffects() { Mix_Pause(-1); }

void MixerAudioEngine::resumeAllEffects() { Mix_Resume(-1); }

void MixerAudioEngine::stopAllEffects() { Mix_HaltChannel(-1); }

void MixerAudioEngine::unloadEffect(const std::string& path) {
    const auto found = effects_.find(path);
    if (found == effects_.end()) return;
    for (int channel = 0; channel < effectChannels; ++channel) {
        // A channel playing a resampled copy does not match and plays on, which is fine because
        // the copy has its own samples. A match must be halted before its chunk is freed.
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    effects_.erase(found);
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Reaches effects already playing as well as idle channels, each scaled by its own stored
    // gain.
    for (int channel = 0; channel < effectChannels; ++channel) applyChannelVolume(channel);
}

}  // namespace engine
