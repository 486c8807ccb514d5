#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
constexpr int kFirstChannelCount = 16;
/// SDL numbers the devices opened with SDL_OpenAudioDevice from 2 on, up to this many.
constexpr SDL_AudioDeviceID kFirstDeviceId = 2;
constexpr SDL_AudioDeviceID kLastDeviceId = 16;

/// SDL_mixer 2.6 does not say which device it opened: the one that plays.
SDL_AudioDeviceID mixerDevice() {
    for (SDL_AudioDeviceID id = kFirstDeviceId; id <= kLastDeviceId; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

/// Full volume on the side the pan points to, fading the other side out.
Uint8 panLevel(float towardsThisSide) {
    return static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + towardsThisSide)));
}
/// A sound file's bytes through the asset source (in an archive there is no file to open).
std::unique_ptr<const std::string> readSound(const std::string& fullPath) {
    std::optional<std::string> bytes = Files::getInstance()->readFile(fullPath);
    if (!bytes || bytes->size() > size_t(INT_MAX)) return nullptr;
    return std::make_unique<const std::string>(std::move(*bytes));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    const char* failure = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = "no audio subsystem";
    } else if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        failure = "no MP3 decoder";
    } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        failure = "cannot open the sound device";
    }
    if (failure) {
        Log::warn("%s (%s): playing without sound", failure, Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer marks a paused channel with the time of the pause, so a pause made while
    // SDL's clock still reads 0 (its first millisecond) is lost: the sound plays on.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->_channelCount = Mix_AllocateChannels(kFirstChannelCount);
    backend->_device = mixerDevice();
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    if (_music) Mix_FreeMusic(_music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    if (fullPath != _musicPath || !_music) {
        // A track is decoded as it plays, from bytes that must stay while it is loaded.
        std::unique_ptr<const std::string> bytes = readSound(fullPath);
        Mix_Music* music =
            bytes ? Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1)
                  : nullptr;
        if (!music) return false;
        Mix_HaltMusic();
        if (_music) Mix_FreeMusic(_music);
        _music = music;
        _musicBytes = std::move(bytes);
        _musicPath = fullPath;
    }
    return Mix_PlayMusic(_music, loop ? -1 : 0) == 0;
}

// Halting keeps the decoded track, so playing it again starts at once.
void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}
void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

PlayState MixerAudioBackend::musicState() const {
    if (!Mix_PlayingMusic()) return PlayState::Stopped;
    return Mix_PausedMusic() ? PlayState::Paused : PlayState::Playing;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& fullPath) {
    auto it = _chunks.find(fullPath);
    if (it != _chunks.end()) return it->second;
    const std::unique_ptr<const std::string> bytes = readSound(fullPath);
    Mix_Chunk* chunk =
        bytes ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1) : nullptr;
    if (chunk) _chunks[fullPath] = chunk;
    return chunk;
}

// Finished channels are found by polling rather than through Mix_ChannelFinished, whose
// callback runs on the audio thread and would need a lock around the id map.
void MixerAudioBackend::forgetFinished() {
    for (auto it = _effects.begin(); it != _effects.end();) {
        it = Mix_Playing(it->second.channel) ? std::next(it) : _effects.erase(it);
    }
}

int MixerAudioBackend::freeChannel() {
    forgetFinished();
    std::vector<bool> busy(static_cast<size_t>(_channelCount), false);
    for (const auto& [id, effect] : _effects) busy[static_cast<size_t>(effect.channel)] = true;
    auto free = std::find(busy.begin(), busy.end(), false);
    if (free != busy.end()) return static_cast<int>(free - busy.begin());
    const int first = _channelCount;
    _channelCount = Mix_AllocateChannels(_channelCount * 2);
    return first;
}

int MixerAudioBackend::channelOf(unsigned id) {
    forgetFinished();
    auto it = _effects.find(id);
    return it == _effects.end() ? -1 : it->second.channel;
}

bool MixerAudioBackend::playEffect(unsigned id, const std::string& fullPath, bool loop,
                                   float /*pitch: SDL2_mixer has no pitch shifting*/, float pan,
                                   float gain) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return false;
    const int channel = freeChannel();
    // Set before playing so the first samples already have the right level and side.
    Mix_Volume(channel, mixerVolume(gain * _effectsVolume));
    Mix_SetPanning(channel, panLevel(-pan), panLevel(pan));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return false;
    _effects[id] = {channel, gain};
    return true;
}

void MixerAudioBackend::pauseEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::resumeEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _effects.erase(id);
}

// Every channel is one of ours, so "all channels" means all effects.
void MixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    _effects.clear();
}

PlayState MixerAudioBackend::effectState(unsigned id) const {
    auto it = _effects.find(id);
    if (it == _effects.end() || !Mix_Playing(it->second.channel)) return PlayState::Stopped;
    return Mix_Paused(it->second.channel) ? PlayState::Paused : PlayState::Playing;
}

void MixerAudioBackend::setOutputPaused(bool paused) {
    // A paused device plays silence and the mixer's sounds stand still where they are.
    if (_device) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    forgetFinished();
    for (const auto& [id, effect] : _effects) {
        Mix_Volume(effect.channel, mixerVolume(effect.gain * volume));
    }
}

}  // namespace engine
