/*
 * Checks that sound really comes out of the player by having SDL write the device's samples to a
 * file and measuring them. Each case starts music or a looping effect, changes it after a quarter
 * of a second, and shuts the player down before the file is read. The loudest sample near the
 * start shows that the sound was heard, and the one at the end whether the change silenced it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/MixerAudioBackend.h"
#include "tests/audio/AudioCapture.h"

using engine::AudioPlayer;

namespace {

// The device writes 44.1 kHz 16-bit stereo.
constexpr size_t kSamplesPerSecond = 44100 * 2;

// Widening to int first lets -32768 give 32768, which int16_t can't hold. An empty range gives 0.
int peak(std::vector<int16_t>::const_iterator begin, std::vector<int16_t>::const_iterator end) {
    int loudest = 0;
    for (auto it = begin; it != end; ++it) loudest = std::max(loudest, std::abs(int{*it}));
    return loudest;
}

/// Records what SDL's disk driver is fed while a sound starts, then is changed by `change`
/// after 0.25 s and goes on for 0.35 s more.
std::vector<int16_t> record(const std::function<void(AudioPlayer&)>& start,
                            const std::function<void(AudioPlayer&)>& change) {
    const std::string out = std::string(TEST_BINARY_DIR) + "/audio-disk-output.raw";
    // Both variables must be set before the backend opens, as SDL reads them while opening the
    // device.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);  // SDL 2 reads this name
    AudioPlayer* player = AudioPlayer::getInstance();
    player->useBackend(engine::MixerAudioBackend::open());
    player->setBackgroundMusicVolume(1.0f);
    player->setEffectsVolume(1.0f);
    start(*player);
    SDL_Delay(250);
    change(*player);
    SDL_Delay(350);
    player->shutdown();  // closes the device, so the file is complete

    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(out.c_str());
    // Two bytes make one sample, so an odd last byte is dropped.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(DiskAudioTest, MusicAndEffectsReallyReachTheDevice) {
    const auto music = [](AudioPlayer& p) { p.playBackgroundMusic(fixturePath("tone.mp3")); };
    const auto effect = [](AudioPlayer& p) { p.playEffect(fixturePath("tone.mp3"), true); };
    const struct {
        const char* name;
        std::function<void(AudioPlayer&)> start, change;
        bool heardAtTheEnd;
    } cases[] = {
        {"music goes on", music, [](AudioPlayer&) {}, true},
        {"music paused", music, [](AudioPlayer& p) { p.pauseBackgroundMusic(); }, false},
        {"music stopped", music, [](AudioPlayer& p) { p.stopBackgroundMusic(); }, false},
        {"music volume 0", music, [](AudioPlayer& p) { p.setBackgroundMusicVolume(0); }, false},
        {"effect goes on", effect, [](AudioPlayer&) {}, true},
        {"effect paused", effect, [](AudioPlayer& p) { p.pauseAllEffects(); }, false},
        {"effect stopped", effect, [](AudioPlayer& p) { p.stopAllEffects(); }, false},
        {"effects volume 0", effect, [](AudioPlayer& p) { p.setEffectsVolume(0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int16_t> samples = record(c.start, c.change);
        // Half a second is 44100 samples. The first quarter takes 22050 and the last tenth 8820,
        // so the two windows can't overlap, and the last one lies well after the change.
        ASSERT_GT(samples.size(), kSamplesPerSecond / 2);
        const auto firstQuarter = samples.begin() + kSamplesPerSecond / 4;
        const auto lastTenth = samples.end() - kSamplesPerSecond / 10;
        EXPECT_GT(peak(samples.begin(), firstQuarter), 1000);
        const int endPeak = peak(lastTenth, samples.end());
        if (c.heardAtTheEnd) {
            EXPECT_GT(endPeak, 1000);
        } else {
            // Paused, stopped and zero-volume sound must all give samples of exactly 0, not just
            // quiet ones.
            EXPECT_EQ(endPeak, 0);
        }
    }
}

}  // namespace
