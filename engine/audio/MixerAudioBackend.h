#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

/// The sound device through SDL2_mixer: MP3 music and effects, 44.1 kHz stereo.
/// SDL2_mixer cannot shift pitch, so an effect's pitch is accepted and not used.
class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the device; logs one line and gives null when it cannot (the player then
    /// plays silently).
    static std::unique_ptr<MixerAudioBackend> open();
    /// Stops everything, frees the decoded sounds and closes the device.
    ~MixerAudioBackend() override;

    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    PlayState musicState() const override;
    void setMusicVolume(float volume) override;

    bool playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    PlayState effectState(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    void setOutputPaused(bool paused) override;

private:
    struct Effect {
        int channel;
        float gain;
    };

    MixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& fullPath);
    /// Forgets the ids whose channels have finished.
    void forgetFinished();
    /// A channel with nothing on it, allocating more when all are busy.
    int freeChannel();
    /// Channel of a live id, or -1.
    int channelOf(unsigned id);

    Mix_Music* _music = nullptr;
    std::unique_ptr<const std::string> _musicBytes;  // what _music is decoded from
    std::string _musicPath;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<unsigned, Effect> _effects;
    int _channelCount = 0;
    unsigned _device = 0;  // SDL's id of the device the mixer opened; 0 when not found
    float _effectsVolume = 1.0f;
};

}  // namespace engine
