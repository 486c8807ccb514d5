/*
 * Drives the key-value store against a real temporary folder and checks both what it returns and
 * what lies on disk. The store is a single shared object, so most tests write, flush and then open
 * the same folder again: opening drops what is in memory, and values seen afterwards must have
 * come from settings.xml. Failures are provoked by placing folders, broken content or leftover
 * temporary files where the store wants to read or write. Collected log lines show that a problem
 * is reported once, and trace lines show how often the file is written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

using namespace engine;

namespace {

/// A fresh directory per test with the store opened on it; log lines are collected.
class KeyValueStoreTest : public ::testing::Test {
protected:
    // The listener is set before the store is opened, so that anything logged while loading is
    // collected too.
    void SetUp() override {
        Log::setQuiet(true);
        Log::setListener([this](const std::string& line) { logged.push_back(line); });
        store()->open(dir);
    }
    // The log listener holds this fixture and the trace writers hold locals of a test, so both
    // must be gone before the next test logs or traces.
    void TearDown() override {
        Log::setListener(nullptr);
        Log::setQuiet(false);
        Trace::setWriter(nullptr);
    }

    KeyValueStore* store() { return KeyValueStore::getInstance(); }
    std::string file() const { return dir + "/settings.xml"; }
    // The marker makes a file that can't be read differ from an empty one, which gives "".
    std::string read(const std::string& path) const {
        return Files::getInstance()->readFile(path).value_or("<missing>");
    }
    void write(const std::string& path, const std::string& data) const {
        ASSERT_TRUE(Files::getInstance()->writeFileAtomically(path, data));
    }

    // Must stay above dir, which is initialised from it; members are set up in the order they are
    // declared.
    const testsupport::TempFolder temp{"kvstore"};
    const std::string dir = temp.path();
    std::vector<std::string> logged;
};

TEST_F(KeyValueStoreTest, ValuesOfEveryTypeSurviveAFlushAndReopen) {
    // The largest and the smallest positive float are included because they need the full range
    // and precision of the written text. They are compared for equality after reloading, not
    // within a tolerance.
    const std::vector<float> floats = {0.1f,
                                       -1.5f,
                                       1e-7f,
                                       123456.789f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min()};
    // "07" would lose its zero if it were kept as a number, and the markup characters must be
    // escaped in the XML file.
    const std::vector<std::string> strings = {
        "07", "", " two  spaces ", "line\nbreak\ttab", "<&\"'>", "caf\xc3\xa9"};
    store()->setBoolForKey("music", true);
    store()->setBoolForKey("1", false);
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    store()->setIntegerForKey("int", -2147483647 - 1);
    store()->setIntegerForKey("int2", 2147483647);
    for (size_t i = 0; i < floats.size(); ++i)
        store()->setFloatForKey("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        store()->setStringForKey("s" + std::to_string(i), strings[i]);
    ASSERT_TRUE(store()->flush());

    store()->open(dir);
    EXPECT_TRUE(store()->getBoolForKey("music", false));
    EXPECT_FALSE(store()->getBoolForKey("1", true));
    EXPECT_EQ(store()->getIntegerForKey("int"), -2147483647 - 1);
    EXPECT_EQ(store()->getIntegerForKey("int2"), 2147483647);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(store()->getFloatForKey("f" + std::to_string(i)), floats[i]) << floats[i];
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(store()->getStringForKey("s" + std::to_string(i), "default"), strings[i]);
    EXPECT_TRUE(logged.empty());
}

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefault) {
    EXPECT_TRUE(store()->getBoolForKey("3", true));
    EXPECT_FALSE(store()->getBoolForKey("3", false));
    EXPECT_EQ(store()->getIntegerForKey("n", 17), 17);
    EXPECT_EQ(store()->getFloatForKey("v", 0.5f), 0.5f);
    EXPECT_EQ(store()->getStringForKey("data", ""), "");
    EXPECT_EQ(store()->getStringForKey("data"), "");
    EXPECT_FALSE(store()->hasKey("3"));

    store()->setIntegerForKey("n", 4);
    // Deleting must make the key absent again, so that the caller's default counts, rather than
    // leave a 0 behind.
    store()->deleteValueForKey("n");
    EXPECT_EQ(store()->getIntegerForKey("n", 17), 17);
}

// A number counts only if the whole text is one: "12abc" gives the default, and "2.5" is a float
// but no int. "99999999999" is too large for an int and gives -1, yet reads as a float. With true
// as the default, only "0" and "false" read as false.
TEST_F(KeyValueStoreTest, ReadingAsAnotherTypeParsesTheTextOrGivesTheDefault) {
    struct Case {
        const char* stored;
        bool asBool;
        int asInt;
        float asFloat;
    };
    // Defaults: bool true, int -1, float -1.
    const Case cases[] = {
        {"42", true, 42, 42.0f},
        {"0", false, 0, 0.0f},
        {"2.5", true, -1, 2.5f},
        {"true", true, -1, -1.0f},
        {"false", false, -1, -1.0f},
        {"abc", true, -1, -1.0f},
        {"", true, -1, -1.0f},
        {"12abc", true, -1, -1.0f},
        {"99999999999", true, -1, 99999999999.0f},
    };
    for (const Case& c : cases) {
        store()->setStringForKey("k", c.stored);
        EXPECT_EQ(store()->getBoolForKey("k", true), c.asBool) << '"' << c.stored << '"';
        EXPECT_EQ(store()->getIntegerForKey("k", -1), c.asInt) << '"' << c.stored << '"';
        EXPECT_EQ(store()->getFloatForKey("k", -1), c.asFloat) << '"' << c.stored << '"';
    }
    // The other direction: typed values are kept as text, so they can be read back as strings in
    // the form they are written.
    store()->setBoolForKey("b", true);
    EXPECT_EQ(store()->getStringForKey("b"), "true");
    store()->setFloatForKey("f", 0.25f);
    EXPECT_EQ(store()->getStringForKey("f"), "0.25");
}

TEST_F(KeyValueStoreTest, ReopeningDropsWhatWasNotFlushed) {
    store()->setIntegerForKey("kept", 1);
    store()->flush();
    store()->setIntegerForKey("lost", 2);
    // Opening the same folder again must load from disk, not keep or merge the values in memory.
    store()->open(dir);
    EXPECT_EQ(store()->getIntegerForKey("kept"), 1);
    EXPECT_FALSE(store()->hasKey("lost"));
}

TEST_F(KeyValueStoreTest, OpensTheWritableDirectoryWhenNoneIsGiven) {
    // Files is shared by the whole test program, so its path is remembered here and put back at
    // the end.
    const std::string previous = Files::getInstance()->getWritablePath();
    // The test does not create the data folder itself, so the flush below succeeds only if the
    // engine makes it along the way.
    Files::getInstance()->setWritablePath(dir + "/data");
    store()->open();
    store()->setStringForKey("data", "07");
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(store()->getFilePath(), dir + "/data/settings.xml");
    EXPECT_NE(read(dir + "/data/settings.xml").find("07"), std::string::npos);
    Files::getInstance()->setWritablePath(previous);
}

TEST_F(KeyValueStoreTest, AnInterruptedFlushLeavesTheOldContent) {
    store()->setStringForKey("data", "old");
    ASSERT_TRUE(store()->flush());
    const std::string good = read(file());

    // A game killed after writing part of its temporary file (no process has this id).
    const std::string killed = file() + Files::kTemporarySuffix + "4194305";
    {
        // The half-written entry holds "ne", so loading the wrong file would show up as a value
        // other than "old".
        FILE* partial = std::fopen(killed.c_str(), "w");
        std::fputs("<settings><entry key=\"data\">ne", partial);
        std::fclose(partial);
    }
    store()->open(dir);
    EXPECT_EQ(store()->getStringForKey("data"), "old");
    EXPECT_FALSE(std::filesystem::exists(killed)) << "the dead writer's litter is cleaned up";

    // A flush that cannot write its temporary file: reported, the file untouched.
    const std::string mine = Files::temporaryPathFor(file());
    // A folder at the path of this process's temporary file makes writing there fail, even for
    // root.
    std::filesystem::create_directory(mine);
    store()->setStringForKey("data", "new");
    EXPECT_FALSE(store()->flush());
    // One line since the start of the test, so clearing away the dead writer's file was not logged
    // as a problem.
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(read(file()), good);
    EXPECT_EQ(store()->getStringForKey("data"), "new") << "kept in memory for the next try";

    // With the obstacle gone, a plain second flush must succeed without the value being set again.
    std::filesystem::remove(mine);
    EXPECT_TRUE(store()->flush());
    store()->open(dir);
    EXPECT_EQ(store()->getStringForKey("data"), "new");
    EXPECT_FALSE(std::filesystem::exists(mine));
}

// The number at the end of a temporary file's name is a process id, and it decides whether the
// file may be removed: the parent is alive, so its file must survive both the open and the flush.
TEST_F(KeyValueStoreTest, ALiveWritersTemporaryFileIsLeftAlone) {
    // Another game on the same folder (our parent stands in for it) may be mid-write.
    const std::string theirs = file() + Files::kTemporarySuffix + std::to_string(::getppid());
    // This local hides the fixture's file() for the rest of the test, so the path has to be built
    // before it.
    std::FILE* file = std::fopen(theirs.c_str(), "w");
    std::fclose(file);
    store()->open(dir);
    store()->setIntegerForKey("k", 1);
    EXPECT_TRUE(store()->flush());
    EXPECT_TRUE(std::filesystem::exists(theirs));
}

// XML parsers turn "\r\n" and a lone "\r" into "\n", and XML 1.0 does not allow most control
// characters at all, so such texts come back unchanged only if the store encodes them in its own
// way.
TEST_F(KeyValueStoreTest, EveryValueAndKeyComesBackExactly) {
    const std::vector<std::string> texts = {"   ",  "\t",       "\n",      "\r\n",        "a\rb",
                                            " \r ", "\x01\x1f", "end\n\n", "\xe2\x80\x8b"};
    for (size_t i = 0; i < texts.size(); ++i) {
        store()->setStringForKey("value" + std::to_string(i), texts[i]);
        // The same texts are used as keys because a key is stored in an attribute, where parsers
        // also turn plain tabs and line breaks into spaces.
        store()->setStringForKey(texts[i] + std::to_string(i), "key");
    }
    ASSERT_TRUE(store()->flush());
    store()->open(dir);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store()->getStringForKey("value" + std::to_string(i), "<none>"), texts[i]) << i;
        EXPECT_EQ(store()->getStringForKey(texts[i] + std::to_string(i)), "key") << i;
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(KeyValueStoreTest, ANulCharacterIsRefusedWithOneLine) {
    store()->setStringForKey("name", "kept");
    // The length is given because a string built from the literal alone would end at the NUL and
    // be an ordinary "cut".
    store()->setStringForKey("name", std::string("cut\0off", 7));
    store()->setStringForKey(std::string("na\0me", 5), "x");
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_EQ(store()->getStringForKey("name"), "kept");
    // The refused key must not be stored in a shortened form either.
    EXPECT_FALSE(store()->hasKey("na"));
}

TEST_F(KeyValueStoreTest, AFileThatCannotBeReadIsKeptAndNotOverwritten) {
    // Not corrupt, only out of reach: a folder where the file should be stands in for a file
    // without read permission (which root could still read).
    std::filesystem::create_directory(file());
    store()->open(dir);
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt"));
    store()->setIntegerForKey("k", 1);
    // The store could not load this file, so a flush must fail instead of replacing content it has
    // never seen.
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST_F(KeyValueStoreTest, AWritableDirectoryThatIsAFileIsReportedOnce) {
    const std::string previous = Files::getInstance()->getWritablePath();
    write(dir + "/plain-file", "x");
    // Reported as soon as the path is set, before anything is written to it.
    Files::getInstance()->setWritablePath(dir + "/plain-file");
    EXPECT_EQ(logged.size(), 1u);
    Files::getInstance()->setWritablePath(previous);
}

TEST_F(KeyValueStoreTest, ACorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    const char* corrupt[] = {
        "not xml at all <<<",
        "",
        "<settings><entry key=\"music\">true</entr",
        "<preferences><entry key=\"music\">true</entry></preferences>",
        "\x89PNG\r\n\x1a\n\0\0",
    };
    for (const char* content : corrupt) {
        // Emptying the folder removes the .corrupt file of the round before; otherwise the next
        // one would get another name, as the test after this shows.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        write(file(), content);
        logged.clear();

        // Unlike a file that can't be read, a corrupt one is renamed, which frees the name: the
        // store can be written again at once.
        store()->open(dir);
        EXPECT_EQ(logged.size(), 1u) << content;
        EXPECT_FALSE(store()->hasKey("music")) << content;
        EXPECT_EQ(read(file() + ".corrupt"), content);
        EXPECT_FALSE(std::filesystem::exists(file()));

        store()->setBoolForKey("music", false);
        EXPECT_TRUE(store()->flush());
        store()->open(dir);
        EXPECT_FALSE(store()->getBoolForKey("music", true)) << content;
        // Still the one line from the first open, so the rewritten file loads without complaint.
        EXPECT_EQ(logged.size(), 1u) << content;
    }
}

TEST_F(KeyValueStoreTest, AnOlderSetAsideFileIsNotOverwritten) {
    write(file(), "first broken");
    store()->open(dir);
    // The name is free again because the first open moved the broken file away.
    write(file(), "second broken");
    store()->open(dir);
    EXPECT_EQ(read(file() + ".corrupt"), "first broken");
    EXPECT_EQ(read(file() + ".corrupt.1"), "second broken");
}

TEST_F(KeyValueStoreTest, FlushesInABatchAreWrittenOnceAtItsEnd) {
    std::vector<std::string> writes;
    // Counts only trace events of kind "file", which stand for actual writes; sets and flushes are
    // traced as well but must not be counted.
    Trace::setWriter([&writes](const std::string& line) {
        const auto events = TraceReader::parse({line});
        if (!events.empty() && events[0]["ev"] == "file") writes.push_back(line);
    });
    store()->beginBatch();
    store()->setStringForKey("data", "24");
    // Inside a batch, flush only notes that a write is wanted. Its true does not mean that the
    // data is on disk.
    EXPECT_TRUE(store()->flush());
    store()->beginBatch();  // nested: only the outermost end writes
    // Items 1, 3, 5, 7 and 9 ask for five flushes; with the one before the loop that makes six,
    // and still one write.
    for (int item = 1; item < 10; item += 2) {
        store()->setBoolForKey(std::to_string(item), false);
        EXPECT_TRUE(store()->flush());
    }
    // Closes the inner batch only, so the file must not exist yet.
    EXPECT_TRUE(store()->endBatch());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(store()->endBatch());
    EXPECT_EQ(writes.size(), 1u);
    store()->open(dir);
    EXPECT_EQ(store()->getStringForKey("data"), "24");
    EXPECT_FALSE(store()->getBoolForKey("9", true));

    // A batch without a flush writes nothing; outside a batch every flush writes again.
    store()->beginBatch();
    store()->setBoolForKey("11", false);
    EXPECT_TRUE(store()->endBatch());
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(writes.size(), 2u);
    EXPECT_TRUE(store()->endBatch()) << "an end without a begin changes nothing";
    EXPECT_EQ(writes.size(), 2u);

    // A batch whose write fails says so at its end and keeps the values for the next flush.
    std::filesystem::create_directory(Files::temporaryPathFor(file()));
    store()->beginBatch();
    store()->setBoolForKey("13", false);
    // Still true, because nothing has been tried yet; callers learn of the failure from endBatch.
    EXPECT_TRUE(store()->flush());
    EXPECT_FALSE(store()->endBatch());
    EXPECT_EQ(logged.size(), 1u);
    std::filesystem::remove(Files::temporaryPathFor(file()));
    EXPECT_TRUE(store()->flush());
    store()->open(dir);
    EXPECT_FALSE(store()->getBoolForKey("13", true));
}

TEST_F(KeyValueStoreTest, SetsAndFlushesAreTraced) {
    std::vector<std::string> lines;
    Trace::setWriter([&lines](const std::string& line) { lines.push_back(line); });
    store()->setBoolForKey("1", false);
    store()->setFloatForKey("musicVolume", 0.5f);
    store()->flush();
    // The writer refers to lines, so it is taken off before the collected lines are searched.
    Trace::setWriter(nullptr);

    // Both pieces must stand in the same line, so that a value is matched with its own key and not
    // with that of another set.
    auto contains = [&lines](const std::string& a, const std::string& b) {
        for (const std::string& line : lines)
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(contains("\"key\":\"1\"", "\"value\":\"false\""));
    EXPECT_TRUE(contains("\"key\":\"musicVolume\"", "\"value\":\"0.5\""));
    EXPECT_TRUE(contains("\"ev\":\"store\"", "\"op\":\"flush\""));
}

}  // namespace
