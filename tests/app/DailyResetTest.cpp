/*
 * Runs the game binary with a chosen --today and checks, from its trace and saved settings, when
 * the daily flags are written. Launches of one case share a data folder, so each sees what the
 * earlier ones stored. The first launch is expected to store its day of the month under "data" and
 * reset the flags; a later one resets them unless its day equals the stored one.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/app/GameBinaryRun.h"
#include "tests/support/TempFolder.h"

namespace {

/// The item numbers the daily reset marks unavailable: the odd ones of 0-33, 100-119,
/// 200-219 and 300-320.
std::vector<std::string> resetKeys() {
    std::vector<std::string> keys;
    // Each end is one past the last number, so the ranges give 17 + 10 + 10 + 10 = 47 keys, in the
    // order in which the trace must show them.
    for (auto [first, end] : {std::pair{0, 34}, {100, 120}, {200, 220}, {300, 321}})
        for (int i = first; i < end; ++i)
            if (i % 2 == 1) keys.push_back(std::to_string(i));
    return keys;
}

struct Launch {
    const char* today;
    bool resets;           // the 47 flags are written on this launch
    const char* firstDay;  // "data" afterwards
};

struct ResetCase {
    const char* name;
    std::vector<Launch> launches;
};

// Only the day of the month counts, so 2026-04-05 matches a stored "05" and resets nothing, while
// 2026-03-07 resets again because "05" is not replaced by a later day.
const ResetCase kCases[] = {
    {"first launch, a single-digit day", {{"2026-03-05", true, "05"}}},
    {"first launch, a two-digit day", {{"2026-12-24", true, "24"}}},
    {"again the same day", {{"2026-03-05", true, "05"}, {"2026-03-05", false, "05"}}},
    {"another day of the month",
     {{"2026-03-05", true, "05"}, {"2026-03-06", true, "05"}, {"2026-03-07", true, "05"}}},
    {"the same day of a later month and year",
     {{"2026-03-05", true, "05"}, {"2026-04-05", false, "05"}, {"2027-01-05", false, "05"}}},
    {"the last day of a month, then the first",
     {{"2026-01-31", true, "31"}, {"2026-02-01", true, "31"}}},
};

TEST(DailyReset, TheFlagsAreResetOnEveryLaunchNotOnTheFirstLaunchsDay) {
    const std::vector<std::string> keys = resetKeys();
    ASSERT_EQ(keys.size(), 47u);
    for (size_t n = 0; n < std::size(kCases); ++n) {
        const ResetCase& c = kCases[n];
        SCOPED_TRACE(c.name);
        const testsupport::TempFolder temp("DailyReset-" + std::to_string(n));
        const std::string& dir = temp.path();
        const std::string data = dir + "/data";
        bool firstLaunch = true;
        for (const Launch& launch : c.launches) {
            SCOPED_TRACE(launch.today);
            const apptest::Run run = apptest::runGame(dir, data, {"--today", launch.today});
            ASSERT_EQ(run.status, 0) << run.errors;

            // The item flags are the numbered keys (the home screen writes the audio settings).
            std::vector<std::string> flagsSet;
            for (const std::string& key :
                 TraceReader::texts(apptest::traced(run, {{"ev", "store"}, {"op", "set"}}), "key"))
                if (std::isdigit(static_cast<unsigned char>(key[0]))) flagsSet.push_back(key);
            EXPECT_EQ(flagsSet, launch.resets ? keys : std::vector<std::string>());
            const size_t flushes = apptest::traced(run, {{"ev", "store"}, {"op", "flush"}}).size();
            // No op is given, so any store event that names "data" counts, and later launches must
            // have none.
            const auto dayWritten = apptest::traced(run, {{"ev", "store"}, {"key", "data"}});
            ASSERT_EQ(dayWritten.size(), firstLaunch ? 1u : 0u) << "the first day is written once";
            if (firstLaunch) {
                EXPECT_EQ(dayWritten[0]["value"], launch.firstDay);
            }
            // Each flag is flushed by itself: a first launch has 47 + 1 = 48 flushes, a later one
            // that resets has 47, and one on the stored day has none.
            EXPECT_EQ(flushes, (launch.resets ? 47u : 0u) + (firstLaunch ? 1u : 0u));
            // The separator line closes the start-up: the reset is written before it.
            size_t lastFlush = 0, separator = 0;
            for (size_t i = 0; i < run.trace.size(); ++i) {
                if (TraceReader::matches(run.trace[i], {{"ev", "store"}, {"op", "flush"}}))
                    lastFlush = i;
                if (TraceReader::matches(run.trace[i], {{"ev", "log"}, {"text", "-------"}}))
                    separator = i;
            }
            // With no flush in the trace lastFlush stays 0, and the check then only asks for a
            // separator after the first event.
            EXPECT_GT(separator, lastFlush) << "\"-------\" logged before the reset";

            const auto settings = apptest::readSettings(data);
            ASSERT_TRUE(settings.count("data"));
            EXPECT_EQ(settings.at("data"), launch.firstDay);
            // Holds after a launch without a reset too, as the values of an earlier one remain in
            // the folder.
            for (const std::string& key : keys) {
                ASSERT_TRUE(settings.count(key)) << key;
                EXPECT_EQ(settings.at(key), "false") << key;
            }
            // Even numbers inside the ranges and numbers just past them, to catch a wrong step or
            // bound.
            for (const char* untouched : {"0", "2", "34", "100", "120", "300", "320"})
                EXPECT_FALSE(settings.count(untouched)) << untouched;
            firstLaunch = false;
        }
    }
}

// The day keeps its leading zero, "09". Only the first three log lines are compared, in order, so
// later ones are free to change.
TEST(DailyReset, TheDayComesFromTheLocalDateAndIsLogged) {
    const testsupport::TempFolder temp("DailyReset-log");
    const std::string& dir = temp.path();
    const apptest::Run run = apptest::runGame(dir, dir + "/data", {"--today", "2031-07-09"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto logs = TraceReader::texts(apptest::traced(run, {{"ev", "log"}}), "text");
    ASSERT_GE(logs.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(logs.begin(), logs.begin() + 3),
              (std::vector<std::string>{"year = 2031", "09", "-------"}));
    // The home screen is the first scene, after the reset.
    EXPECT_EQ(TraceReader::texts(apptest::traced(run, {{"ev", "scene"}}), "name"),
              std::vector<std::string>{"HomeScene"});
}

struct BadDate {
    const char* text;
};

// A day and a month that do not exist, a short year, missing zeros, a word, trailing text, and
// 1899-12-31, a real day that must still be refused.
const BadDate kBadDates[] = {{"2026-02-30"}, {"2026-13-01"},  {"26-03-05"},  {"2026-3-5"},
                             {"today"},      {"2026-03-05x"}, {"1899-12-31"}};

TEST(DailyReset, ADateThatDoesNotExistIsAUsageError) {
    const testsupport::TempFolder temp("DailyReset-bad");
    const std::string& dir = temp.path();
    for (const BadDate& bad : kBadDates) {
        SCOPED_TRACE(bad.text);
        const apptest::Run run = apptest::runGame(dir, dir + "/data", {"--today", bad.text});
        EXPECT_EQ(run.status, 2);
        // This text is the option name from parse() followed by the start of setToday()'s message,
        // so a change to either shows up here.
        EXPECT_NE(run.errors.find(std::string("--today wants a date YYYY-MM-DD")),
                  std::string::npos)
            << run.errors;
    }
    // A leap day exists.
    EXPECT_EQ(apptest::runGame(dir, dir + "/data", {"--today", "2028-02-29"}).status, 0);
}

}  // namespace
