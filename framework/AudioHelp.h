#pragma once

#include <string>

#include "framework/SingleTon.h"

/// The one way the game plays sound: background music and effects with the player's two
/// switches and volumes (kept in the settings), sound names looked up in the "sound" folder,
/// and one slot for a repeating effect that a screen starts and stops.
class AudioHelp : public SingleTon<AudioHelp> {
public:
    void playBackgroundMusic(const char* name);
    void StopBackgroundMusic();
    /// Pause and resume act only while music is on.
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();
    /// Music on / off, kept in the settings.
    void switchSound();
    void setSoundVolume(float volume);
    float getSoundVolume() const { return _musicVolume; }
    bool isMusicOn() const { return _musicOn; }

    /// Once, when effects are on.
    void playEffect(const char* name);
    /// Starts the loop when effects are on and the slot is empty; otherwise nothing.
    void playLoofEffectOnce(const char* name);
    /// As playLoofEffectOnce, logging when the loop is not started.
    void playLoofEffect(const char* name);
    void stopLoofEffect();
    void pauseLoofEffect();
    void resumeLoofEffect();
    /// Effects on / off, kept in the settings; every effect stops and the slot empties.
    void switchEffect();
    void setEffectVolume(float volume);
    float getEffectVolume() const { return _effectVolume; }
    bool isEffectOn() const { return _effectOn; }
    /// The id of the running loop effect; 0 when the slot is empty.
    unsigned getLoopEffectId() const { return _loopEffectId; }

    void playStartEffect();
    void playNextEffect();
    void playPreEffect();
    void playResetEffect();
    void playSelectEffect();
    void playCameraEffect();
    void playDeleteEffect();
    /// The water sound has a loop of its own, played whatever the effects switch says.
    void playWaterLoopEffect();
    void stopWaterEffect();
    void playBrushLoopEffect();
    void playBigBrushLoopEffect();
    void playSpongeLoopEffect();
    void playTowelLoopEffect();
    void playShowerLoopEffect();
    void playCarRunLoopEffect();
    void playCraneLoopEffect();
    void playWaxEffect();
    void playJumpEffect();
    void playPumpEffect();
    void playHonkEffect();
    void playChooseTruckEffect();
    void playCongratulationEffect();
    void playRightEffect();
    void playWrongEffect();

    /// Reads the switches and volumes from the settings again, writing the first-launch
    /// defaults when they were never written, and empties both loop slots. The first
    /// getInstance does this; tests call it after giving the game fresh settings.
    void reload();

private:
    friend class SingleTon<AudioHelp>;
    AudioHelp();

    std::string _getSoundPath(const char* name) const;

    bool _effectOn = false;
    bool _musicOn = false;
    unsigned _loopEffectId = 0;
    float _musicVolume = 0;
    float _effectVolume = 0;
};
