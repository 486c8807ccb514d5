#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// No device: keeps the state a device would have, for tests and muted or headless runs.
/// An effect that does not loop still counts as playing until it is stopped.
class SilentAudioBackend : public AudioBackend {
public:
    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    PlayState musicState() const override { return _musicState; }
    void setMusicVolume(float volume) override { _musicVolume = volume; }

    bool playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override { _effects.erase(id); }
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override { _effects.clear(); }
    PlayState effectState(unsigned id) const override;
    void setEffectsVolume(float volume) override { _effectsVolume = volume; }

    /// The full path of the last track started, also after it was stopped.
    const std::string& track() const { return _track; }
    bool isMusicLooping() const { return _musicLoop; }
    float musicVolume() const { return _musicVolume; }
    bool isEffectLooping(unsigned id) const;
    float effectsVolume() const { return _effectsVolume; }

private:
    struct Effect {
        bool loop;
        bool paused;
    };

    std::string _track;
    bool _musicLoop = false;
    PlayState _musicState = PlayState::Stopped;
    float _musicVolume = 1.0f;
    std::map<unsigned, Effect> _effects;
    float _effectsVolume = 1.0f;
};

}  // namespace engine
