/*
 * Drives AudioHelp and judges it by the trace of what it asked of the audio player and the
 * key-value store, not by any sound. The fixture turns the trace into short text lines, and the
 * tables pair calls on AudioHelp with the lines they must cause, in order. AudioHelp, the player
 * and the store are reached through shared instances, so their state carries over from one case to
 * the next. Each case therefore reloads the settings or frees the slots first, and clears the
 * trace last, just before it acts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "framework/AudioHelp.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/support/TraceReader.h"

using namespace engine;

namespace {

/// The value of a field of a trace event as text ("sound/a.mp3", "true", "0.5"), or "".
std::string field(const TraceReader::Event& event, const std::string& name) {
    // A missing field reads as empty text, so callers can leave it out of the line without a
    // separate check.
    if (!event.contains(name)) return "";
    const TraceReader::Event& value = event[name];
    // dump() would put quotes around a string, so strings are taken out as they are. Numbers and
    // booleans have no quotes and can be dumped.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

class AudioHelpTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        AudioPlayer::getInstance()->useBackend(nullptr);
        AudioPlayer::getInstance()->stopAllEffects();
        // The helper outlives the single test, so it has to read its switches and volumes again
        // from the store in use now.
        audio()->reload();
        // Comes last because the calls above can leave lines of their own, which would end up in
        // front of the expected ones.
        traced.clear();
        logged.clear();
    }
    static AudioHelp* audio() { return AudioHelp::getInstance(); }

    /// What the sound and the store were asked to do, one short line per trace event:
    /// "music play sound/a.mp3 loop", "effect play sound/b.mp3", "store set effect false".
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const TraceReader::Event& line : TraceReader::parse(traced)) {
            const std::string ev = field(line, "ev");
            std::string text = ev + " " + field(line, "op");
            // The parts are added in a fixed order, and absent ones are skipped. A store event
            // with op set, key effect and value false becomes "store set effect false", while a
            // flush has neither and becomes "store flush".
            if (ev == "music" || ev == "effect") {
                if (!field(line, "file").empty()) text += " " + field(line, "file");
                // Written only when true, so a sound played once has no mark at all.
                if (field(line, "loop") == "true") text += " loop";
                if (!field(line, "value").empty()) text += " " + field(line, "value");
            } else if (ev == "store") {
                if (!field(line, "key").empty()) text += " " + field(line, "key");
                if (!field(line, "value").empty()) text += " " + field(line, "value");
            } else {
                // Other kinds of events are left out, so the lists can be compared whole without
                // regard to what else is traced.
                continue;
            }
            out.push_back(text);
        }
        return out;
    }
    std::string settingsFile() const {
        // Reads the file with its white space unchanged. If it can't be opened the text is empty,
        // and the searches in it fail.
        std::ifstream in(dataDir + "/settings.xml");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(AudioHelpTest, AFirstLaunchWritesTheDefaultsAndTurnsBothOn) {
    EXPECT_TRUE(audio()->isMusicOn());
    EXPECT_TRUE(audio()->isEffectOn());
    EXPECT_EQ(audio()->getSoundVolume(), 1.0f);
    EXPECT_EQ(audio()->getEffectVolume(), 1.0f);
    KeyValueStore* store = KeyValueStore::getInstance();
    // The key is spelled this way in the store, so the spelling here has to stay the same as the
    // one AudioHelp writes.
    EXPECT_TRUE(store->getBoolForKey("Lanched"));
    EXPECT_TRUE(store->getBoolForKey("effect"));
    EXPECT_TRUE(store->getBoolForKey("music"));
    EXPECT_EQ(store->getFloatForKey("effectVolume"), 1.0f);
    EXPECT_EQ(store->getFloatForKey("musicVolume"), 1.0f);

    // The defaults are written once: a later launch reads what the player chose.
    store->setBoolForKey("music", false);
    store->setFloatForKey("effectVolume", 0.25f);
    // Reloading plays the part of the next launch. If the defaults were written again, the music
    // would be back on and the effect volume back at 1.
    audio()->reload();
    EXPECT_FALSE(audio()->isMusicOn());
    EXPECT_EQ(audio()->getEffectVolume(), 0.25f);
}

TEST_F(AudioHelpTest, ALaunchedStoreMissingAKeyReadsItAsOffAndSilent) {
    KeyValueStore* store = KeyValueStore::getInstance();
    // The launch flag stays set, so the reload doesn't write the defaults again. A missing switch
    // then reads as false and a missing volume as 0, not as the first-launch values true and 1.
    store->deleteValueForKey("effect");
    store->deleteValueForKey("musicVolume");
    audio()->reload();
    EXPECT_FALSE(audio()->isEffectOn());
    EXPECT_TRUE(audio()->isMusicOn());
    EXPECT_EQ(audio()->getSoundVolume(), 0.0f);
}

// One scenario: the calls to make, the exact trace they must leave, how often the refusal is
// logged, and whether the loop slot is in use afterwards.
struct StateCase {
    const char* name;
    std::function<void(AudioHelp*)> act;
    std::vector<std::string> calls;
    size_t returnLines;  // "------playLoofEffect----return"
    // Read from the loop's id, where 0 stands for an empty slot.
    bool loopSlotTaken;
};

const StateCase kStates[] = {
    {"an effect with effects on",
     [](AudioHelp* a) { a->playEffect("egg.mp3"); },
     {"effect volume 1", "effect play sound/egg.mp3"},
     0,
     false},
    {"effects off: nothing plays, the loop logs, water still plays",
     [](AudioHelp* a) {
         // With no loop playing, switching off traces stopAll alone, with no stop for the slot.
         // playEffect is dropped without a log line, so the one logged line comes from
         // playLoofEffect. The water loop ignores the switch, sets no volume and leaves the loop
         // slot empty.
         a->switchEffect();
         a->playEffect("egg.mp3");
         a->playLoofEffect("fire.mp3");
         a->playWaterLoopEffect();
         a->stopWaterEffect();
     },
     {"effect stopAll", "store set effect false", "store flush",
      "effect play sound/add water.mp3 loop", "effect stop"},
     1,
     false},
    {"a loop asked for twice plays once",
     [](AudioHelp* a) {
         a->playLoofEffect("fire.mp3");
         // The slot is already taken, so this call logs its line and returns before it sets a
         // volume or plays.
         a->playLoofEffect("fire.mp3");
     },
     {"effect volume 1", "effect play sound/fire.mp3 loop"},
     1,
     true},
    {"the quiet loop call logs nothing when it is refused",
     [](AudioHelp* a) {
         a->playLoofEffectOnce("fire.mp3");
         // A different sound is refused too: what counts is that the slot is taken, not which file
         // is in it.
         a->playLoofEffectOnce("drink.mp3");
     },
     {"effect volume 1", "effect play sound/fire.mp3 loop"},
     0,
     true},
    {"stopping the loop frees the slot for the next",
     [](AudioHelp* a) {
         a->playLoofEffect("fire.mp3");
         a->stopLoofEffect();
         // The slot is already empty, so the second stop never reaches the player and the trace
         // has one "effect stop" for the two calls.
         a->stopLoofEffect();
         a->playLoofEffect("drink.mp3");
     },
     {"effect volume 1", "effect play sound/fire.mp3 loop", "effect stop", "effect volume 1",
      "effect play sound/drink.mp3 loop"},
     0,
     true},
    {"switching effects off while a loop plays empties the slot",
     [](AudioHelp* a) {
         a->playLoofEffect("fire.mp3");
         // stopAll comes first, then a stop for the loop, which empties its slot. If the id stayed
         // set, the next loop would be refused although nothing is playing.
         a->switchEffect();
     },
     {"effect volume 1", "effect play sound/fire.mp3 loop", "effect stopAll", "effect stop",
      "store set effect false", "store flush"},
     0,
     false},
    {"music started while off is paused, and switching on resumes it",
     [](AudioHelp* a) {
         // Music asked for while off is still started and then paused at once, which gives the
         // later switch something to resume. The pause and resume calls in between leave no trace,
         // because they do nothing while music is off.
         a->switchSound();
         a->playBackgroundMusic("homeBg.mp3");
         a->PauseBackgroundMusic();
         a->ResumeBackgroundMusic();
         a->switchSound();
     },
     {"music pause", "store set music false", "store flush", "music play sound/homeBg.mp3 loop",
      "music volume 1", "music pause", "music resume", "store set music true", "store flush"},
     0,
     false},
    {"pause and resume while music is on",
     [](AudioHelp* a) {
         a->playBackgroundMusic("gameBg.mp3");
         a->PauseBackgroundMusic();
         // Resuming sets the volume again before the music goes on, which the resume caused by
         // switchSound does not do.
         a->ResumeBackgroundMusic();
         a->StopBackgroundMusic();
     },
     {"music play sound/gameBg.mp3 loop", "music volume 1", "music pause", "music volume 1",
      "music resume", "music stop"},
     0,
     false},
    {"volumes are applied and kept",
     [](AudioHelp* a) {
         // Each setter applies its volume, stores it and flushes straight away. playEffect sets
         // the effect volume once more before it plays, which is why 0.25 is applied twice.
         a->setSoundVolume(0.5f);
         a->setEffectVolume(0.25f);
         a->playEffect("egg.mp3");
     },
     {"music volume 0.5", "store set musicVolume 0.5", "store flush", "effect volume 0.25",
      "store set effectVolume 0.25", "store flush", "effect volume 0.25",
      "effect play sound/egg.mp3"},
     0,
     false},
    {"the loop's pause and resume reach its id",
     [](AudioHelp* a) {
         // Pausing with an empty slot still reaches the player and is the first line of the trace,
         // whereas stopping an empty slot is skipped.
         a->pauseLoofEffect();
         a->playLoofEffect("fire.mp3");
         a->pauseLoofEffect();
         a->resumeLoofEffect();
     },
     {"effect pause", "effect volume 1", "effect play sound/fire.mp3 loop", "effect pause",
      "effect resume"},
     0,
     true},
};

TEST_F(AudioHelpTest, SwitchesAndTheLoopSlotDecideWhatPlays) {
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.name);
        // Each row opens a store named after its index in the table, 0 for the first, so switches
        // and volumes changed by one row don't reach the next. The index comes from the address of
        // c, so c must stay a reference into the table and not become a copy.
        KeyValueStore::getInstance()->open(dataDir + "/" + std::to_string(&c - kStates));
        audio()->reload();
        // Cleared after the reload, since writing the defaults to a new store can leave trace
        // lines too.
        traced.clear();
        logged.clear();
        c.act(audio());
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(countLogged("------playLoofEffect----return"), c.returnLines);
        EXPECT_EQ(audio()->getLoopEffectId() != 0, c.loopSlotTaken);
        // Empties the slot for the next row, whose first loop would otherwise be refused. It has
        // to follow the check of the id above. It doesn't free the water slot, so the row that
        // starts the water stops it itself.
        audio()->stopLoofEffect();
    }
}

TEST_F(AudioHelpTest, TheSwitchesReachTheSettingsFile) {
    audio()->switchSound();
    audio()->switchEffect();
    // Read right after the switches with no frame in between, so it depends on each switch
    // flushing the store. The launch flag is looked for as well, to see that the other keys are
    // still written.
    const std::string file = settingsFile();
    EXPECT_NE(file.find(R"(<entry key="music">false</entry>)"), std::string::npos) << file;
    EXPECT_NE(file.find(R"(<entry key="effect">false</entry>)"), std::string::npos) << file;
    EXPECT_NE(file.find(R"(<entry key="Lanched">true</entry>)"), std::string::npos) << file;
}

// Pairs a method that takes no arguments with the last trace line it must leave.
struct NamedCase {
    void (AudioHelp::*play)();
    const char* call;
};

// The file names, spaces included, must match the trace exactly, and looping sounds carry the loop
// mark at the end.
const NamedCase kNamed[] = {
    {&AudioHelp::playStartEffect, "effect play sound/play.mp3"},
    {&AudioHelp::playNextEffect, "effect play sound/next page.mp3"},
    {&AudioHelp::playPreEffect, "effect play sound/previous page.mp3"},
    {&AudioHelp::playResetEffect, "effect play sound/reset.mp3"},
    {&AudioHelp::playSelectEffect, "effect play sound/all button_sound.mp3"},
    {&AudioHelp::playCameraEffect, "effect play sound/button_camera.mp3"},
    {&AudioHelp::playDeleteEffect, "effect play sound/delete.mp3"},
    {&AudioHelp::playWaterLoopEffect, "effect play sound/add water.mp3 loop"},
    {&AudioHelp::playBrushLoopEffect, "effect play sound/brush.mp3 loop"},
    {&AudioHelp::playBigBrushLoopEffect, "effect play sound/big brush.mp3 loop"},
    {&AudioHelp::playSpongeLoopEffect, "effect play sound/sponge.mp3 loop"},
    {&AudioHelp::playTowelLoopEffect, "effect play sound/towel.mp3 loop"},
    {&AudioHelp::playShowerLoopEffect, "effect play sound/shower.mp3 loop"},
    {&AudioHelp::playCarRunLoopEffect, "effect play sound/car run.mp3 loop"},
    {&AudioHelp::playCraneLoopEffect, "effect play sound/animation_crane.mp3 loop"},
    {&AudioHelp::playWaxEffect, "effect play sound/wax.mp3"},
    {&AudioHelp::playJumpEffect, "effect play sound/bounce.mp3"},
    {&AudioHelp::playPumpEffect, "effect play sound/pump.mp3"},
    {&AudioHelp::playHonkEffect, "effect play sound/honk.mp3"},
    {&AudioHelp::playChooseTruckEffect, "effect play sound/choose a truck.mp3"},
    {&AudioHelp::playCongratulationEffect, "effect play sound/congratulation.mp3"},
    {&AudioHelp::playRightEffect, "effect play sound/right.mp3"},
    {&AudioHelp::playWrongEffect, "effect play sound/wrong.mp3"},
};

TEST_F(AudioHelpTest, EachNamedEffectPlaysItsSound) {
    for (const NamedCase& c : kNamed) {
        SCOPED_TRACE(c.call);
        // A looping row leaves its slot taken, and the next loop would be refused and leave no
        // trace. Both slots are freed before the clear, so the stops don't show up in what is
        // compared.
        audio()->stopLoofEffect();
        audio()->stopWaterEffect();
        traced.clear();
        (audio()->*c.play)();
        const std::vector<std::string> seen = calls();
        // Stops the test here, because back() must not be called on an empty vector.
        ASSERT_FALSE(seen.empty());
        // Only the last line counts, as some sounds set the effect volume first and others, such
        // as the water loop, don't.
        EXPECT_EQ(seen.back(), c.call);
    }
}

TEST_F(AudioHelpTest, TheWaterLoopHasItsOwnSlot) {
    audio()->playLoofEffect("fire.mp3");
    audio()->playWaterLoopEffect();
    // The first water call goes through although the loop slot is taken, but the second finds the
    // water slot in use and leaves no trace. That makes three lines for three calls, one of them
    // the volume set for the fire loop.
    audio()->playWaterLoopEffect();
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"effect volume 1", "effect play sound/fire.mp3 loop",
                                        "effect play sound/add water.mp3 loop"}));
    audio()->stopWaterEffect();
    EXPECT_NE(audio()->getLoopEffectId(), 0u) << "the loop slot is untouched";
}

}  // namespace
