#pragma once

#include <string>

namespace engine {

/// Whether a sound is being heard, is held, or is gone.
enum class PlayState { Stopped, Playing, Paused };

/// What the audio player drives: a sound device or a silent stand-in. Paths are full paths;
/// volumes and gains arrive clamped to 0..1 and pan to -1..1 (left to right).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts the one background track in place of the current one; false when the file
    /// cannot be decoded (the current track is then left as it was).
    virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual PlayState musicState() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    /// Starts an effect under the caller's id; false when the file cannot be decoded.
    virtual bool playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    /// Stopped for ids that never played, were stopped, or have finished on their own.
    virtual PlayState effectState(unsigned id) const = 0;
    /// Scales every effect's gain, also of the effects already playing.
    virtual void setEffectsVolume(float volume) = 0;
    /// Holds the whole output silent, or lets it play again, leaving every sound's own state
    /// as it is (a silent backend has nothing to hold).
    virtual void setOutputPaused(bool /*paused*/) {}
};

}  // namespace engine
