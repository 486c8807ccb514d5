#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The game's sound: one background track and any number of effects, each effect known by
/// an id. Files are asset paths ("sound/egg.mp3") or absolute paths. A file that is missing
/// or cannot be decoded logs one line (once per file) and plays nothing.
///
/// Every call that changes the sound writes one trace event, for tests of a whole round:
///   {"ev":"music",  "op":"play", "file":F, "loop":B}
///   {"ev":"music",  "op":"stop" | "pause" | "resume"}
///   {"ev":"music",  "op":"volume", "value":V}
///   {"ev":"effect", "op":"play", "file":F, "loop":B, "id":N}
///   {"ev":"effect", "op":"stop" | "pause" | "resume", "id":N}   (also for id 0)
///   {"ev":"effect", "op":"stopAll" | "pauseAll" | "resumeAll"}
///   {"ev":"effect", "op":"volume", "value":V}
/// F is the file as the caller named it, B a bool, N the id (a number), V the volume
/// after clamping to 0..1. The play event comes before the log line of a missing file.
class AudioPlayer {
public:
    static AudioPlayer* getInstance();

    /// Replaces (and closes) the current backend; null means the silent one. The current
    /// volumes carry over. Until this is called the player is silent.
    void useBackend(std::unique_ptr<AudioBackend> backend);
    /// Stops everything, frees decoded sounds and closes the device; the player goes on
    /// silently and ids keep counting.
    void shutdown();
    /// While the app is in the background the device is held silent; what plays, is paused or
    /// is stopped stays as it was (and is not traced: the game made no call). Carries over to
    /// a new backend; a shutdown lets go.
    void setOutputPaused(bool paused);
    /// The backend in use, for asking what is playing.
    AudioBackend& backend() { return *_backend; }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// False while paused or stopped.
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    /// Starts an effect and returns its id: never 0, counting up, never reused, also for a
    /// file that cannot be played (so callers can always keep and stop it). Pitch is not
    /// heard on SDL2_mixer; pan runs from -1 (left) to 1 (right); gain is capped at 1.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    /// Ids that are 0, unknown or already finished are ignored (no backend ever holds id 0).
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

private:
    AudioPlayer();
    /// The full path of a playable file, or empty after logging (once) that it is missing.
    std::string findFile(const std::string& file);
    /// Logs (once) that a file could not be decoded.
    void reportUndecodable(const std::string& file);

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _lastEffectId = 0;
    bool _outputPaused = false;
    /// Files already reported as missing or undecodable: not tried or logged again.
    std::set<std::string> _unplayable;
};

}  // namespace engine
