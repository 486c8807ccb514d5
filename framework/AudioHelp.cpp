/*
 * Applies the user's switches and volumes to sound requests, completes the sound path and passes
 * them to the engine's audio player. The constructor loads the settings through reload; later
 * changes update the cached field, the audio player and the settings together, then flush. Looping
 * sounds are tracked by the id the audio player returns, with 0 standing for an empty slot. There
 * are two such slots: _loopEffectId, shared by the brush, sponge, car and similar loops, and
 * waterEffectId for the water alone.
 */
#include "framework/AudioHelp.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

using engine::AudioPlayer;
using engine::KeyValueStore;

namespace {

// The spelling is part of the stored data: with another key, existing settings would look
// unwritten and reload would overwrite the user's choices with the defaults.
const char* const kLaunchedKey = "Lanched";
const char* const kEffectKey = "effect";
const char* const kMusicKey = "music";
const char* const kEffectVolumeKey = "effectVolume";
const char* const kMusicVolumeKey = "musicVolume";
constexpr float kPitch = 1.0f;
constexpr float kPan = 0.0f;
constexpr float kGain = 1.0f;

/// The water loop's own slot.
unsigned waterEffectId = 0;

}  // namespace

AudioHelp::AudioHelp() {
    reload();
}

void AudioHelp::reload() {
    KeyValueStore* store = KeyValueStore::getInstance();
    // A key that was never written is taken to read as false, which marks the first launch.
    // Without these defaults both switches would start off.
    if (!store->getBoolForKey(kLaunchedKey)) {
        store->setBoolForKey(kEffectKey, true);
        store->setBoolForKey(kMusicKey, true);
        store->setFloatForKey(kEffectVolumeKey, 1.0f);
        store->setFloatForKey(kMusicVolumeKey, 1.0f);
        // Written after the defaults, so the mark is set only once they are in place.
        store->setBoolForKey(kLaunchedKey, true);
    }
    _effectOn = store->getBoolForKey(kEffectKey);
    _musicOn = store->getBoolForKey(kMusicKey);
    _effectVolume = store->getFloatForKey(kEffectVolumeKey);
    _musicVolume = store->getFloatForKey(kMusicVolumeKey);
    // Only the ids are forgotten; nothing is stopped here, so stop running loops before calling
    // reload while their ids are still known.
    _loopEffectId = 0;
    waterEffectId = 0;
}

std::string AudioHelp::_getSoundPath(const char* name) const {
    // A null name gives just "sound/", because building a std::string from a null pointer is
    // undefined.
    return std::string("sound/") + (name ? name : "");
}

// --- music ----------------------------------------------------------------------------------

void AudioHelp::playBackgroundMusic(const char* name) {
    AudioPlayer* player = AudioPlayer::getInstance();
    player->playBackgroundMusic(_getSoundPath(name), true);
    // The volume is applied for each track, so a value loaded from the settings takes effect
    // without a call to setSoundVolume.
    player->setBackgroundMusicVolume(_musicVolume);
    // Started and paused, so that switching music on later resumes this track.
    if (!_musicOn) player->pauseBackgroundMusic();
}

void AudioHelp::StopBackgroundMusic() {
    AudioPlayer::getInstance()->stopBackgroundMusic();
}

void AudioHelp::PauseBackgroundMusic() {
    if (_musicOn) AudioPlayer::getInstance()->pauseBackgroundMusic();
}

void AudioHelp::ResumeBackgroundMusic() {
    // With music off the track may be loaded but paused; resuming it here would override the
    // user's switch.
    if (!_musicOn) return;
    AudioPlayer::getInstance()->setBackgroundMusicVolume(_musicVolume);
    AudioPlayer::getInstance()->resumeBackgroundMusic();
}

void AudioHelp::switchSound() {
    _musicOn = !_musicOn;
    // Pausing instead of stopping keeps the track's position for the next switch on.
    if (_musicOn)
        AudioPlayer::getInstance()->resumeBackgroundMusic();
    else
        AudioPlayer::getInstance()->pauseBackgroundMusic();
    KeyValueStore::getInstance()->setBoolForKey(kMusicKey, _musicOn);
    KeyValueStore::getInstance()->flush();
}

void AudioHelp::setSoundVolume(float volume) {
    _musicVolume = volume;
    AudioPlayer::getInstance()->setBackgroundMusicVolume(volume);
    KeyValueStore::getInstance()->setFloatForKey(kMusicVolumeKey, volume);
    KeyValueStore::getInstance()->flush();
}

// --- effects --------------------------------------------------------------------------------

void AudioHelp::playEffect(const char* name) {
    // Only new sounds are refused here; those already playing are stopped by switchEffect.
    if (!_effectOn) return;
    AudioPlayer::getInstance()->setEffectsVolume(_effectVolume);
    AudioPlayer::getInstance()->playEffect(_getSoundPath(name), false, kPitch, kPan, kGain);
}

void AudioHelp::playLoofEffectOnce(const char* name) {
    // A second start would overwrite the id of the running loop, and stopLoofEffect could then no
    // longer reach it.
    if (!_effectOn || _loopEffectId != 0) return;
    AudioPlayer::getInstance()->setEffectsVolume(_effectVolume);
    _loopEffectId =
        AudioPlayer::getInstance()->playEffect(_getSoundPath(name), true, kPitch, kPan, kGain);
}

void AudioHelp::playLoofEffect(const char* name) {
    // Repeats the test made in playLoofEffectOnce because that method refuses silently and this
    // one has to log.
    if (!_effectOn || _loopEffectId != 0) {
        engine::Log::print("------playLoofEffect----return");
        return;
    }
    playLoofEffectOnce(name);
}

void AudioHelp::stopLoofEffect() {
    if (_loopEffectId == 0) return;
    AudioPlayer::getInstance()->stopEffect(_loopEffectId);
    // Emptying the slot lets the next loop start.
    _loopEffectId = 0;
}

void AudioHelp::pauseLoofEffect() {
    // The id is kept, so a paused loop still holds the slot and no other can start until
    // stopLoofEffect.
    AudioPlayer::getInstance()->pauseEffect(_loopEffectId);
}

void AudioHelp::resumeLoofEffect() {
    AudioPlayer::getInstance()->resumeEffect(_loopEffectId);
}

void AudioHelp::switchEffect() {
    _effectOn = !_effectOn;
    // Runs on both switches, on as well as off, so a loop does not come back by itself when
    // effects are switched on; its screen has to start it again.
    AudioPlayer::getInstance()->stopAllEffects();
    stopLoofEffect();
    _loopEffectId = 0;
    KeyValueStore::getInstance()->setBoolForKey(kEffectKey, _effectOn);
    KeyValueStore::getInstance()->flush();
}

void AudioHelp::setEffectVolume(float volume) {
    _effectVolume = volume;
    AudioPlayer::getInstance()->setEffectsVolume(volume);
    KeyValueStore::getInstance()->setFloatForKey(kEffectVolumeKey, volume);
    KeyValueStore::getInstance()->flush();
}

// --- named effects --------------------------------------------------------------------------

void AudioHelp::playWaterLoopEffect() {
    // Repeated calls, such as one per touch move, leave the running loop alone instead of layering
    // a second one on it.
    if (waterEffectId != 0) return;
    waterEffectId = AudioPlayer::getInstance()->playEffect(_getSoundPath("add water.mp3"), true,
                                                           kPitch, kPan, kGain);
}

void AudioHelp::stopWaterEffect() {
    AudioPlayer::getInstance()->stopEffect(waterEffectId);
    waterEffectId = 0;
}

void AudioHelp::playStartEffect() {
    playEffect("play.mp3");
}
void AudioHelp::playNextEffect() {
    playEffect("next page.mp3");
}
void AudioHelp::playPreEffect() {
    playEffect("previous page.mp3");
}
void AudioHelp::playResetEffect() {
    playEffect("reset.mp3");
}
void AudioHelp::playSelectEffect() {
    playEffect("all button_sound.mp3");
}
void AudioHelp::playCameraEffect() {
    playEffect("button_camera.mp3");
}
void AudioHelp::playDeleteEffect() {
    playEffect("delete.mp3");
}
void AudioHelp::playBrushLoopEffect() {
    // The loops from here to the crane share one slot: starting the sponge while the brush still
    // runs does nothing, so call stopLoofEffect between them.
    playLoofEffect("brush.mp3");
}
void AudioHelp::playBigBrushLoopEffect() {
    playLoofEffect("big brush.mp3");
}
void AudioHelp::playSpongeLoopEffect() {
    playLoofEffect("sponge.mp3");
}
void AudioHelp::playTowelLoopEffect() {
    playLoofEffect("towel.mp3");
}
void AudioHelp::playShowerLoopEffect() {
    playLoofEffect("shower.mp3");
}
void AudioHelp::playCarRunLoopEffect() {
    playLoofEffect("car run.mp3");
}
void AudioHelp::playCraneLoopEffect() {
    playLoofEffect("animation_crane.mp3");
}
void AudioHelp::playWaxEffect() {
    // One-shot effects do not touch the loop slot and can sound over a running loop.
    playEffect("wax.mp3");
}
void AudioHelp::playJumpEffect() {
    playEffect("bounce.mp3");
}
void AudioHelp::playPumpEffect() {
    playEffect("pump.mp3");
}
void AudioHelp::playHonkEffect() {
    playEffect("honk.mp3");
}
void AudioHelp::playChooseTruckEffect() {
    playEffect("choose a truck.mp3");
}
void AudioHelp::playCongratulationEffect() {
    playEffect("congratulation.mp3");
}
void AudioHelp::playRightEffect() {
    playEffect("right.mp3");
}
void AudioHelp::playWrongEffect() {
    playEffect("wrong.mp3");
}
