/*
 * Drives the shared audio player on a backend that makes no sound and checks what reaches that
 * backend, what goes to the trace and what is logged. Each test calls the player, then reads
 * states, track and volumes from a backend or the lines held by the capture. Since the player is
 * one object for the whole process, its effect ids go on counting from test to test, and the
 * fixture sets its backend and volumes anew each time. Expected new ids are therefore worked out
 * from one just handed out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/storage/Files.h"
#include "tests/audio/AudioCapture.h"
#include "tests/support/TraceReader.h"

using engine::AudioPlayer;
using engine::PlayState;
using engine::SilentAudioBackend;

namespace {

/// The shared player on a fresh silent backend, full volumes, assets from the fixture folder.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::getInstance()->setAssetRoot(AUDIO_FIXTURE_DIR);
        auto backend = std::make_unique<SilentAudioBackend>();
        // The pointer is taken before ownership moves to the player. The volumes are set after
        // that because the player keeps them across backends, so a test could otherwise start with
        // another's values.
        silent = backend.get();
        player->useBackend(std::move(backend));
        player->setBackgroundMusicVolume(1.0f);
        player->setEffectsVolume(1.0f);
        // Starts last, so the trace events of the set-up calls above are not in the lists a test
        // looks at.
        capture = std::make_unique<AudioCapture>();
    }
    void TearDown() override {
        // Goes first, so nothing the shutdown writes is collected.
        capture.reset();
        player->shutdown();
    }

    AudioPlayer* player = AudioPlayer::getInstance();
    // Not owned. It may dangle once the player gets another backend or is shut down, so tests that
    // do either must not read it afterwards.
    SilentAudioBackend* silent = nullptr;
    std::unique_ptr<AudioCapture> capture;
};

TEST_F(AudioPlayerTest, EffectIdsAreNonZeroAndCountUpAcrossMissingFilesStopsAndBackends) {
    unsigned last = player->playEffect("tone.mp3");
    ASSERT_NE(last, 0u);
    const std::function<unsigned()> plays[] = {
        [&] { return player->playEffect("blip.mp3", true); },
        [&] { return player->playEffect("sound/no such file.mp3"); },
        [&] {
            player->stopAllEffects();
            return player->playEffect("tone.mp3");
        },
        [&] {
            player->shutdown();
            return player->playEffect("tone.mp3");
        },
    };
    for (const auto& play : plays) {
        const unsigned id = play();
        // A missing file, a stop of all effects and a shutdown neither skip nor restart the count:
        // if the first id is 5, the four plays give 6, 7, 8 and 9.
        EXPECT_EQ(id, last + 1);
        last = id;
    }
}

TEST_F(AudioPlayerTest, PauseResumeAndStopByIdTouchOnlyThatEffect) {
    const unsigned loop = player->playEffect("tone.mp3", true);
    const unsigned once = player->playEffect("blip.mp3");
    EXPECT_TRUE(silent->isEffectLooping(loop));
    EXPECT_FALSE(silent->isEffectLooping(once));

    player->pauseEffect(loop);
    EXPECT_EQ(silent->effectState(loop), PlayState::Paused);
    EXPECT_EQ(silent->effectState(once), PlayState::Playing);

    player->resumeEffect(loop);
    player->stopEffect(once);
    EXPECT_EQ(silent->effectState(loop), PlayState::Playing);
    EXPECT_EQ(silent->effectState(once), PlayState::Stopped);

    // 0 (the game's "no loop running") and ids already stopped are ignored without a word.
    for (unsigned id : {0u, once, once + 1000}) {
        // Ids count up by one, so once + 1000 is one that has not been handed out yet.
        player->pauseEffect(id);
        player->resumeEffect(id);
        player->stopEffect(id);
    }
    EXPECT_EQ(silent->effectState(loop), PlayState::Playing);
    EXPECT_TRUE(capture->log.empty());
}

TEST_F(AudioPlayerTest, AllEffectsPauseResumeAndStopTogether) {
    const unsigned a = player->playEffect("tone.mp3", true);
    const unsigned b = player->playEffect("blip.mp3");
    const struct {
        std::function<void()> call;
        PlayState expected;
    } steps[] = {
        {[&] { player->pauseAllEffects(); }, PlayState::Paused},
        {[&] { player->resumeAllEffects(); }, PlayState::Playing},
        {[&] { player->stopAllEffects(); }, PlayState::Stopped},
    };
    for (const auto& step : steps) {
        step.call();
        EXPECT_EQ(silent->effectState(a), step.expected);
        EXPECT_EQ(silent->effectState(b), step.expected);
    }
    const unsigned after = player->playEffect("tone.mp3");
    EXPECT_EQ(silent->effectState(after), PlayState::Playing);
}

TEST_F(AudioPlayerTest, MusicStartedAndPausedAtOnceResumesTheSameTrack) {
    player->playBackgroundMusic("tone.mp3");
    // The backend gets the full path, made from the asset root and the relative name, and the
    // music loops unless told otherwise.
    EXPECT_EQ(silent->track(), fixturePath("tone.mp3"));
    EXPECT_TRUE(silent->isMusicLooping());
    EXPECT_TRUE(player->isBackgroundMusicPlaying());

    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(silent->track(), fixturePath("tone.mp3"));

    player->stopBackgroundMusic();
    player->resumeBackgroundMusic();  // nothing to resume after a stop
    EXPECT_FALSE(player->isBackgroundMusicPlaying());

    player->playBackgroundMusic(fixturePath("blip.mp3"), false);  // absolute paths work too
    EXPECT_EQ(silent->track(), fixturePath("blip.mp3"));
    EXPECT_FALSE(silent->isMusicLooping());
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
}

TEST_F(AudioPlayerTest, MissingFileLogsOneLineOncePerFileAndPlaysNothing) {
    // Music has to be playing first, or the silence checked at the end would prove nothing. The
    // clear then drops the event of this play, so the first trace entry below is the missing
    // effect's.
    player->playBackgroundMusic("tone.mp3");
    capture->clear();
    for (int round = 0; round < 3; ++round) {
        const unsigned id = player->playEffect("sound/missing effect.mp3", true);
        EXPECT_EQ(silent->effectState(id), PlayState::Stopped);
        player->stopEffect(id);
        player->playBackgroundMusic("sound/missing music.mp3");
    }
    // Six failed plays leave two lines, since a path is reported on its first failure only.
    ASSERT_EQ(capture->log.size(), 2u);
    EXPECT_NE(capture->log[0].find("sound/missing effect.mp3"), std::string::npos);
    EXPECT_NE(capture->log[1].find("sound/missing music.mp3"), std::string::npos);
    // A missing track replaces the old one with silence rather than leaving it on.
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    // The call's own event comes first, then the log line.
    ASSERT_GE(capture->trace.size(), 2u);
    const std::vector<TraceReader::Event> events = TraceReader::parse(capture->trace);
    EXPECT_TRUE(TraceReader::matches(events[0], {{"ev", "effect"}, {"op", "play"}}))
        << capture->trace[0];
    // Log lines also go into the trace, as events of kind log, so the order of the two can be
    // checked in one list.
    EXPECT_EQ(events[1]["ev"], "log") << capture->trace[1];
}

TEST_F(AudioPlayerTest, VolumesAreClampedToZeroOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has its own row because it fails every ordered comparison, so a clamp built from plain
    // less-than tests could let it through. The kept values 0, 0.25 and 1 are exact in binary,
    // which allows comparing with EXPECT_EQ.
    const struct {
        float given;
        float kept;
        const char* traced;
    } cases[] = {{-0.5f, 0.0f, "0"}, {0.0f, 0.0f, "0"}, {0.25f, 0.25f, "0.25"},
                 {1.0f, 1.0f, "1"},  {3.0f, 1.0f, "1"}, {nan, 0.0f, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        capture->clear();
        player->setBackgroundMusicVolume(c.given);
        player->setEffectsVolume(c.given);
        EXPECT_EQ(player->getBackgroundMusicVolume(), c.kept);
        EXPECT_EQ(player->getEffectsVolume(), c.kept);
        EXPECT_EQ(silent->musicVolume(), c.kept);
        EXPECT_EQ(silent->effectsVolume(), c.kept);
        // The closing brace makes the match cover the whole number: without it, a search for 0
        // would also accept 0.25.
        const std::string value = std::string("\"value\":") + c.traced + "}";
        ASSERT_EQ(capture->trace.size(), 2u);
        EXPECT_NE(capture->trace[0].find(value), std::string::npos) << capture->trace[0];
        EXPECT_NE(capture->trace[1].find(value), std::string::npos) << capture->trace[1];
    }
}

TEST_F(AudioPlayerTest, NewBackendGetsTheCurrentVolumesAndNullMeansSilent) {
    // Neither value is the 1.0 the fixture sets, so finding them on the new backend shows that
    // they were passed on.
    player->setBackgroundMusicVolume(0.3f);
    player->setEffectsVolume(0.6f);
    auto next = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend* nextRaw = next.get();
    player->useBackend(std::move(next));
    EXPECT_EQ(nextRaw->musicVolume(), 0.3f);
    EXPECT_EQ(nextRaw->effectsVolume(), 0.6f);

    player->useBackend(nullptr);
    const unsigned id = player->playEffect("tone.mp3", true);
    EXPECT_EQ(player->backend().effectState(id), PlayState::Playing);
}

// Fills the id tokens in an expected line: with id 7, {id} becomes 7 and {next} becomes 8. Only
// the first of each token is replaced, so a line may hold each one once.
std::string withIds(std::string text, unsigned id) {
    for (auto [token, value] : {std::pair{"{id}", id}, std::pair{"{next}", id + 1}}) {
        const size_t at = text.find(token);
        if (at != std::string::npos) text.replace(at, std::strlen(token), std::to_string(value));
    }
    return text;
}

TEST_F(AudioPlayerTest, EveryCallWritesOneTraceEventWithStableFields) {
    // Times read 0.000 because the capture holds the clock at 0.
    const struct {
        std::function<void(AudioPlayer&, unsigned id)> call;
        const char* line;  // {id}: an effect already playing; {next}: the id the call hands out
    } cases[] = {
        {[](AudioPlayer& p, unsigned) { p.playBackgroundMusic("tone.mp3"); },
         R"({"t":0.000,"ev":"music","op":"play","file":"tone.mp3","loop":true})"},
        {[](AudioPlayer& p, unsigned) { p.playBackgroundMusic("sound/gone.mp3", false); },
         R"({"t":0.000,"ev":"music","op":"play","file":"sound/gone.mp3","loop":false})"},
        {[](AudioPlayer& p, unsigned) { p.stopBackgroundMusic(); },
         R"({"t":0.000,"ev":"music","op":"stop"})"},
        {[](AudioPlayer& p, unsigned) { p.pauseBackgroundMusic(); },
         R"({"t":0.000,"ev":"music","op":"pause"})"},
        {[](AudioPlayer& p, unsigned) { p.resumeBackgroundMusic(); },
         R"({"t":0.000,"ev":"music","op":"resume"})"},
        {[](AudioPlayer& p, unsigned) { p.setBackgroundMusicVolume(0.5f); },
         R"({"t":0.000,"ev":"music","op":"volume","value":0.5})"},
        {[](AudioPlayer& p, unsigned) { p.playEffect("blip.mp3"); },
         R"({"t":0.000,"ev":"effect","op":"play","file":"blip.mp3","loop":false,"id":{next}})"},
        {[](AudioPlayer& p, unsigned) { p.playEffect("blip.mp3", true, 2.0f, -1.0f, 0.5f); },
         R"({"t":0.000,"ev":"effect","op":"play","file":"blip.mp3","loop":true,"id":{next}})"},
        {[](AudioPlayer& p, unsigned id) { p.pauseEffect(id); },
         R"({"t":0.000,"ev":"effect","op":"pause","id":{id}})"},
        {[](AudioPlayer& p, unsigned id) { p.resumeEffect(id); },
         R"({"t":0.000,"ev":"effect","op":"resume","id":{id}})"},
        {[](AudioPlayer& p, unsigned id) { p.stopEffect(id); },
         R"({"t":0.000,"ev":"effect","op":"stop","id":{id}})"},
        {[](AudioPlayer& p, unsigned) { p.stopEffect(0); },
         R"({"t":0.000,"ev":"effect","op":"stop","id":0})"},
        {[](AudioPlayer& p, unsigned) { p.pauseAllEffects(); },
         R"({"t":0.000,"ev":"effect","op":"pauseAll"})"},
        {[](AudioPlayer& p, unsigned) { p.resumeAllEffects(); },
         R"({"t":0.000,"ev":"effect","op":"resumeAll"})"},
        {[](AudioPlayer& p, unsigned) { p.stopAllEffects(); },
         R"({"t":0.000,"ev":"effect","op":"stopAll"})"},
        {[](AudioPlayer& p, unsigned) { p.setEffectsVolume(2.0f); },
         R"({"t":0.000,"ev":"effect","op":"volume","value":1})"},
    };
    for (const auto& c : cases) {
        // A new loop for each row gives the call a live effect and makes id + 1 the next id. It
        // starts before the clear, so its own event is not counted.
        const unsigned id = player->playEffect("tone.mp3", true);
        capture->clear();
        c.call(*player, id);
        ASSERT_FALSE(capture->trace.empty()) << c.line;
        // Compares the entire line, so a change in field order or number format fails here too.
        EXPECT_EQ(capture->trace[0], withIds(c.line, id));
        // Only a missing file's log line may follow the call's own event.
        EXPECT_EQ(capture->trace.size(), 1 + capture->log.size()) << c.line;
    }

    capture->clear();
    player->isBackgroundMusicPlaying();
    player->getBackgroundMusicVolume();
    player->getEffectsVolume();
    EXPECT_TRUE(capture->trace.empty()) << "queries are not traced";
}

}  // namespace
