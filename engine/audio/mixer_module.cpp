// The mixer's module: the audio engine of windowed runs, built as a module of its own with
// SDL_mixer and the decoders under it, so that a headless run never maps them. The engine
// loads it (audio_module.h); it uses the engine's own functions from the program it is loaded
// into.
#include <memory>

#include "engine/audio/mixer_audio_engine.h"

// The one name the module exports. Null when there is no audio device (said in the log).
extern "C" __attribute__((visibility("default"))) engine::AudioEngine* openMixerAudio() {
    return engine::MixerAudioEngine::create().release();
}
