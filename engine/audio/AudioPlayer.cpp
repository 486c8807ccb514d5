/*
 * Forwards sound calls to one replaceable backend, after writing a trace event for each call the
 * game makes. Names go through findFile, which resolves them to full paths and remembers failures
 * in _unplayable, a set shared by music and effects. The volumes and the output hold are kept here
 * as well as in the backend, so useBackend can hand them to the next one. _backend is never left
 * null between calls, so methods use it unchecked.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
/// NaN counts as silence.
float clampUnit(float value) {
    // NaN fails the comparison and so falls to 0; 1.7 gives 1 and -0.2 gives 0.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}
}  // namespace

AudioPlayer* AudioPlayer::getInstance() {
    static AudioPlayer player;
    return &player;
}

AudioPlayer::AudioPlayer() : _backend(std::make_unique<SilentAudioBackend>()) {}

void AudioPlayer::useBackend(std::unique_ptr<AudioBackend> backend) {
    _backend.reset();  // the old device closes before a new one opens
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A new backend starts with its own defaults, so the kept settings are pushed into it before
    // it plays anything for the player.
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
    _backend->setOutputPaused(_outputPaused);
}

void AudioPlayer::shutdown() {
    // Must come before useBackend, which would otherwise pass the hold on to the silent backend.
    // The id counter and _unplayable are left alone.
    _outputPaused = false;
    useBackend(nullptr);
}

void AudioPlayer::setOutputPaused(bool paused) {
    _outputPaused = paused;
    _backend->setOutputPaused(paused);
}

std::string AudioPlayer::findFile(const std::string& file) {
    // Keyed by the name as the caller wrote it. Nothing here clears the set, so a file that turns
    // up later under the same name is still refused.
    if (_unplayable.count(file)) return "";
    std::string fullPath = Files::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) {
        _unplayable.insert(file);
        Log::warn("sound file \"%s\" not found", file.c_str());
    }
    return fullPath;
}

void AudioPlayer::reportUndecodable(const std::string& file) {
    _unplayable.insert(file);
    Log::warn("sound file \"%s\" cannot be decoded", file.c_str());
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    Trace::event("music", {{"op", "play"}, {"file", file}, {"loop", loop}});
    const std::string fullPath = findFile(file);
    if (!fullPath.empty() && _backend->playMusic(fullPath, loop)) return;
    // An empty path was already logged by findFile; only a path that the backend refused is
    // reported here.
    if (!fullPath.empty()) reportUndecodable(file);
    // The caller asked for another track: the old one must not go on in its place.
    _backend->stopMusic();
}

void AudioPlayer::stopBackgroundMusic() {
    Trace::event("music", {{"op", "stop"}});
    _backend->stopMusic();
}

void AudioPlayer::pauseBackgroundMusic() {
    Trace::event("music", {{"op", "pause"}});
    _backend->pauseMusic();
}

void AudioPlayer::resumeBackgroundMusic() {
    Trace::event("music", {{"op", "resume"}});
    _backend->resumeMusic();
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
    return _backend->musicState() == PlayState::Playing;
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    _musicVolume = clampUnit(volume);
    // Traced after clamping: a call with 1.5 records 1.
    Trace::event("music", {{"op", "volume"}, {"value", _musicVolume}});
    _backend->setMusicVolume(_musicVolume);
}

unsigned AudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    // Taken before anything can fail, so a missing file uses up an id too. Counting up first makes
    // the first id 1 and leaves 0 free.
    const unsigned id = ++_lastEffectId;
    Trace::event("effect", {{"op", "play"}, {"file", file}, {"loop", loop}, {"id", id}});
    const std::string fullPath = findFile(file);
    if (fullPath.empty()) return id;
    const float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    // A refusal marks the file as unplayable, so the next call with this name stops at findFile
    // and still returns a fresh id.
    if (!_backend->playEffect(id, fullPath, loop, pitch, clampedPan, clampUnit(gain))) {
        reportUndecodable(file);
    }
    return id;
}

void AudioPlayer::pauseEffect(unsigned id) {
    Trace::event("effect", {{"op", "pause"}, {"id", id}});
    _backend->pauseEffect(id);
}

void AudioPlayer::resumeEffect(unsigned id) {
    Trace::event("effect", {{"op", "resume"}, {"id", id}});
    _backend->resumeEffect(id);
}

void AudioPlayer::stopEffect(unsigned id) {
    Trace::event("effect", {{"op", "stop"}, {"id", id}});
    _backend->stopEffect(id);
}

void AudioPlayer::pauseAllEffects() {
    Trace::event("effect", {{"op", "pauseAll"}});
    _backend->pauseAllEffects();
}

void AudioPlayer::resumeAllEffects() {
    Trace::event("effect", {{"op", "resumeAll"}});
    _backend->resumeAllEffects();
}

void AudioPlayer::stopAllEffects() {
    Trace::event("effect", {{"op", "stopAll"}});
    _backend->stopAllEffects();
}

void AudioPlayer::setEffectsVolume(float volume) {
    // Kept unscaled by any effect's own gain, which goes to the backend separately in playEffect.
    _effectsVolume = clampUnit(volume);
    Trace::event("effect", {{"op", "volume"}, {"value", _effectsVolume}});
    _backend->setEffectsVolume(_effectsVolume);
}

}  // namespace engine
