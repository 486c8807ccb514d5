/*
 * Runs one set of play-state checks against both the soundless backend and the SDL mixer backend.
 * The shared cases mostly go through tables of steps in which each call starts from the state the
 * previous one left. Further tests cover the mixer alone: a sound that ends on its own, a device
 * that can't open and a file that can't be decoded. The driver is picked through a process-wide
 * environment variable, which has to be set before the backend opens.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/audio/AudioCapture.h"

using engine::AudioBackend;
using engine::MixerAudioBackend;
using engine::PlayState;

namespace {

// The last argument overwrites any earlier value, such as the bad driver name that another test
// below leaves in the environment. The dummy driver needs no sound hardware.
std::unique_ptr<AudioBackend> openMixer() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return MixerAudioBackend::open();
}

std::unique_ptr<AudioBackend> makeSilent() {
    return std::make_unique<engine::SilentAudioBackend>();
}

// Holds a factory rather than a backend, so every test starts on a new one with no effects or
// music left from the test before.
struct BackendKind {
    const char* name;
    std::function<std::unique_ptr<AudioBackend>()> make;
};

/// The silent stand-in must answer like the device, so each case runs on both.
class BackendStateTest : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override {
        backend = GetParam().make();
        ASSERT_NE(backend, nullptr);
    }
    std::unique_ptr<AudioBackend> backend;
    const std::string tone = fixturePath("tone.mp3");
    const std::string blip = fixturePath("blip.mp3");
};

TEST_P(BackendStateTest, EffectsFollowPauseResumeAndStop) {
    ASSERT_TRUE(backend->playEffect(1, tone, true, 1.0f, -1.0f, 1.0f));
    ASSERT_TRUE(backend->playEffect(2, tone, true, 1.5f, 0.5f, 0.5f));
    // Effect 2 is stopped in the fourth row and stays Stopped through the resume calls that
    // follow, both its own and the one for all effects, while effect 1 goes back to Playing.
    const struct {
        std::function<void()> call;
        PlayState one, two;
    } steps[] = {
        {[] {}, PlayState::Playing, PlayState::Playing},
        {[&] { backend->pauseEffect(1); }, PlayState::Paused, PlayState::Playing},
        {[&] { backend->resumeEffect(1); }, PlayState::Playing, PlayState::Playing},
        {[&] { backend->stopEffect(2); }, PlayState::Playing, PlayState::Stopped},
        {[&] { backend->resumeEffect(2); }, PlayState::Playing, PlayState::Stopped},
        {[&] { backend->pauseAllEffects(); }, PlayState::Paused, PlayState::Stopped},
        {[&] { backend->resumeAllEffects(); }, PlayState::Playing, PlayState::Stopped},
        {[&] { backend->stopAllEffects(); }, PlayState::Stopped, PlayState::Stopped},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].call();
        EXPECT_EQ(backend->effectState(1), steps[i].one);
        EXPECT_EQ(backend->effectState(2), steps[i].two);
    }
    // An id that was never played reads as Stopped; there is no separate answer for it.
    EXPECT_EQ(backend->effectState(99), PlayState::Stopped);
}

TEST_P(BackendStateTest, ManyLoopsAtOnceAllPlay) {
    constexpr unsigned kCount = 40;  // more than the device opens with
    for (unsigned id = 1; id <= kCount; ++id) {
        ASSERT_TRUE(backend->playEffect(id, blip, true, 1.0f, 0.0f, 1.0f));
    }
    for (unsigned id = 1; id <= kCount; ++id)
        EXPECT_EQ(backend->effectState(id), PlayState::Playing);
    // With 40 loops running, stopping 7 and starting 41 must leave exactly 40 playing: ids 1 to 41
    // without 7.
    backend->stopEffect(7);
    ASSERT_TRUE(backend->playEffect(kCount + 1, blip, true, 1.0f, 0.0f, 1.0f));
    for (unsigned id = 1; id <= kCount + 1; ++id) {
        EXPECT_EQ(backend->effectState(id), id == 7 ? PlayState::Stopped : PlayState::Playing);
    }
}

TEST_P(BackendStateTest, MusicFollowsPlayPauseResumeAndStop) {
    // The first two rows show that pausing before any track has started leaves the state at
    // Stopped instead of making it Paused.
    const struct {
        std::function<void()> call;
        PlayState expected;
    } steps[] = {
        {[] {}, PlayState::Stopped},
        {[&] { backend->pauseMusic(); }, PlayState::Stopped},
        {[&] { backend->playMusic(tone, true); }, PlayState::Playing},
        {[&] { backend->pauseMusic(); }, PlayState::Paused},
        {[&] { backend->resumeMusic(); }, PlayState::Playing},
        {[&] { backend->pauseMusic(); }, PlayState::Paused},
        // A new track while paused is heard, not held by the old pause.
        {[&] { backend->playMusic(blip, true); }, PlayState::Playing},
        {[&] { backend->stopMusic(); }, PlayState::Stopped},
        {[&] { backend->resumeMusic(); }, PlayState::Stopped},
        {[&] { backend->playMusic(blip, true); }, PlayState::Playing},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].call();
        EXPECT_EQ(backend->musicState(), steps[i].expected);
    }
}

// The lambda's result ends each test's name, as in EffectsFollowPauseResumeAndStop/mixer.
// GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Backends, BackendStateTest,
                         ::testing::Values(BackendKind{"silent", makeSilent},
                                           BackendKind{"mixer", openMixer}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixerAudioBackendTest, FinishedEffectIsForgotten) {
    auto backend = openMixer();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(backend->playEffect(1, fixturePath("blip.mp3"), false, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(backend->effectState(1), PlayState::Playing);
    // Polls every 20 ms for at most 2 s, so a short sound ends the wait early and one that never
    // ends fails the check below instead of hanging.
    for (int waited = 0; waited < 2000 && backend->effectState(1) != PlayState::Stopped;) {
        SDL_Delay(20);
        waited += 20;
    }
    EXPECT_EQ(backend->effectState(1), PlayState::Stopped);
    // The freed channel goes to the next effect; the finished id must not reach it.
    ASSERT_TRUE(backend->playEffect(2, fixturePath("tone.mp3"), true, 1.0f, 0.0f, 1.0f));
    backend->pauseEffect(1);
    backend->stopEffect(1);
    EXPECT_EQ(backend->effectState(1), PlayState::Stopped);
    EXPECT_EQ(backend->effectState(2), PlayState::Playing);
}

TEST(MixerAudioBackendTest, DeviceThatCannotOpenLogsOneLineAndGivesNothing) {
    AudioCapture capture;
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(MixerAudioBackend::open(), nullptr);
    EXPECT_EQ(capture.log.size(), 1u);
}

TEST(MixerAudioBackendTest, UndecodableFileLogsOneLineOncePerFile) {
    const std::string effectFile = std::string(TEST_BINARY_DIR) + "/not an effect.mp3";
    const std::string musicFile = std::string(TEST_BINARY_DIR) + "/not music.mp3";
    for (const std::string& path : {effectFile, musicFile}) {
        // The files exist but hold plain text, so the failure comes from decoding and not from a
        // missing path.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("this is text, not audio\n", file);
        std::fclose(file);
    }

    engine::AudioPlayer* player = engine::AudioPlayer::getInstance();
    player->useBackend(openMixer());
    // Created after the mixer has opened, so only lines logged from here on are counted.
    AudioCapture capture;
    for (int round = 0; round < 3; ++round) {
        const unsigned id = player->playEffect(effectFile);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(player->backend().effectState(id), PlayState::Stopped);
        player->playBackgroundMusic(musicFile);
        EXPECT_FALSE(player->isBackgroundMusicPlaying());
    }
    // Three rounds make six failed plays but two lines, effect first, as each path is reported
    // once.
    ASSERT_EQ(capture.log.size(), 2u);
    EXPECT_NE(capture.log[0].find(effectFile), std::string::npos);
    EXPECT_NE(capture.log[1].find(musicFile), std::string::npos);
    player->shutdown();
    std::remove(effectFile.c_str());
    std::remove(musicFile.c_str());
}

}  // namespace
