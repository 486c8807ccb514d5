/*
 * Checks the trace a run writes: one JSON line per event, stamped with the director's clock, and
 * an "end" line only after finish. An open TraceFile receives what the static engine::Trace::event
 * reports, so tracing is state shared by the whole process, and the tests check that it is off
 * after finish, after destruction and after a failed open. The last test formats events without a
 * file, to see how bytes that are not UTF-8 are written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "shell/TraceFile.h"

namespace {

// A file that can't be opened gives an empty list.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TraceFile, WritesEachEventAsItComesAndEndsWithEnd) {
    const std::string path = std::string(TEST_BINARY_DIR) + "/trace-file-test.jsonl";
    // The director's clock stamps the events.
    engine::Director::getInstance()->reset();
    // 90 frames bring the clock to 1.500, the "t" expected below, at 60 frames a second. The reset
    // before it matters because the director is a singleton that an earlier test may have
    // advanced.
    engine::Director::getInstance()->stepFrames(90);
    {
        TraceFile trace;
        ASSERT_TRUE(trace.open(path));
        engine::Trace::event("scene", {{"name", "Home"}});
        // Visible before the run ends, so a crash keeps it.
        EXPECT_EQ(readLines(path),
                  std::vector<std::string>{R"({"t":1.500,"ev":"scene","name":"Home"})"});
        trace.finish();
        EXPECT_FALSE(engine::Trace::isEnabled());
    }
    // Read after the destructor has run as well, so closing a finished trace must not add a second
    // "end".
    EXPECT_EQ(readLines(path),
              (std::vector<std::string>{R"({"t":1.500,"ev":"scene","name":"Home"})",
                                        R"({"t":1.500,"ev":"end"})"}));
    engine::Director::getInstance()->reset();
}

TEST(TraceFile, UnwritablePathFailsAndTracesNothing) {
    TraceFile trace;
    EXPECT_FALSE(trace.open("/nonexistent/dir/trace.jsonl"));
    EXPECT_FALSE(engine::Trace::isEnabled());
}

TEST(TraceFile, ClosingWithoutFinishWritesNoEnd) {
    // The destructor alone switches tracing off but writes no "end", which lets a reader tell a
    // run that was cut short from a complete one.
    const std::string path = std::string(TEST_BINARY_DIR) + "/trace-file-crash.jsonl";
    {
        TraceFile trace;
        ASSERT_TRUE(trace.open(path));
        engine::Trace::event("log", {{"text", "hello"}});
    }
    EXPECT_FALSE(engine::Trace::isEnabled());
    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"hello\""), std::string::npos);
}

}  // namespace

namespace {

TEST(TraceFile, EveryLineIsValidUtf8WhateverThePathsHold) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"shots/\xc3\xa9t\xc3\xa9.png", "shots/\xc3\xa9t\xc3\xa9.png"},  // UTF-8 stays
        {"\xe2\x82\xac \xf0\x9f\x8d\xb3", "\xe2\x82\xac \xf0\x9f\x8d\xb3"},
        {"data-\xff/eat.png", "data-\\ufffd/eat.png"},  // a Latin-1 folder name
        {"cut \xc3", "cut \\ufffd"},
        {"\xe2\x82", "\\ufffd\\ufffd"},
        {"over\xc0\xaflong", "over\\ufffd\\ufffdlong"},
        {"half \xed\xa0\x80", "half \\ufffd\\ufffd\\ufffd"},   // a surrogate
        {"\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},  // past U+10FFFF
        {"a\x80z", "a\\ufffdz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Trace::format(1, "file", {{"path", c.text}}),
                  R"({"t":1.000,"ev":"file","path":")" + c.written + "\"}")
            << c.text;
    }
}

}  // namespace
