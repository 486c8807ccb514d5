/*
 * Keeps the state a sound device would have, without making any sound. Play calls record it, pause
 * and resume change it, and the queries read it back. No playing time is counted, so even a sound
 * that does not loop stays playing until a call changes that.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

bool SilentAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    _track = fullPath;
    _musicLoop = loop;
    _musicState = PlayState::Playing;
    return true;
}

void SilentAudioBackend::stopMusic() {
    _musicState = PlayState::Stopped;
}

void SilentAudioBackend::pauseMusic() {
    // Pausing a stopped track does nothing, so a later resume cannot bring it back.
    if (_musicState == PlayState::Playing) _musicState = PlayState::Paused;
}

void SilentAudioBackend::resumeMusic() {
    if (_musicState == PlayState::Paused) _musicState = PlayState::Playing;
}

bool SilentAudioBackend::playEffect(unsigned id, const std::string&, bool loop, float, float,
                                    float) {
    // Playing under an id already held replaces its entry, which also clears a pause.
    _effects[id] = {loop, false};
    return true;
}

void SilentAudioBackend::pauseEffect(unsigned id) {
    auto it = _effects.find(id);
    // Looked up with find(), since indexing would add an unknown id as an effect.
    if (it != _effects.end()) it->second.paused = true;
}

void SilentAudioBackend::resumeEffect(unsigned id) {
    auto it = _effects.find(id);
    if (it != _effects.end()) it->second.paused = false;
}

void SilentAudioBackend::pauseAllEffects() {
    for (auto& [id, effect] : _effects) effect.paused = true;
}

void SilentAudioBackend::resumeAllEffects() {
    for (auto& [id, effect] : _effects) effect.paused = false;
}

PlayState SilentAudioBackend::effectState(unsigned id) const {
    auto it = _effects.find(id);
    if (it == _effects.end()) return PlayState::Stopped;
    return it->second.paused ? PlayState::Paused : PlayState::Playing;
}

bool SilentAudioBackend::isEffectLooping(unsigned id) const {
    auto it = _effects.find(id);
    return it != _effects.end() && it->second.loop;
}

}  // namespace engine
