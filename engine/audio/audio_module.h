#pragma once
// The mixer lives in a module of its own (mixer_module.cpp, built with SDL_mixer and its
// decoders), loaded when a windowed run opens its audio: a headless run, which plays through
// the silent engine, never maps the sound libraries. The module is built with the game and
// uses the engine's functions from the program that loads it.
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"

namespace engine {

// The module's one exported function, named kMixerModuleEntry: the mixer's audio engine on
// the default device, or null after one log line when there is none.
using MixerModuleEntry = AudioEngine* (*)();
inline constexpr const char* kMixerModuleEntry = "openMixerAudio";

// Loads the module at path and opens the device; null, with one log line, when the module
// cannot be loaded or there is no device (the game then plays on silently).
std::unique_ptr<AudioEngine> openMixerModule(const std::string& path);

}  // namespace engine
