#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/GameRun.h"

namespace {

using namespace gamerun;

/// Starts the test application on a day-long script; returns its process id.
pid_t startLongRun(const std::string& dir) {
    writeFile(dir + "/long.script", "wait 86400\n");
    const std::string trace = dir + "/trace.jsonl";
    const pid_t child = fork();
    if (child == 0) {
        execl(TEST_APP_BINARY, TEST_APP_BINARY, "--headless", "--assets", E2E_ASSETS_DIR, "--data",
              (dir + "/data").c_str(), "--script", (dir + "/long.script").c_str(), "--trace",
              trace.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

/// Waits (without a deadline that could fail a slow machine) until the run shows its scene.
void waitForFirstScene(const std::string& trace) {
    while (readFile(trace).find("\"scene\"") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST(StopSignal, TermAndIntStopTheRunAtOnceWith128PlusTheSignal) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string dir = freshDir("stop-signal-" + std::to_string(signal));
        const pid_t child = startLongRun(dir);
        ASSERT_GT(child, 0);
        waitForFirstScene(dir + "/trace.jsonl");
        kill(child, signal);
        int raw = 0;
        ASSERT_EQ(waitpid(child, &raw, 0), child);
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 128 + signal);
        // An orderly end: the trace says why and is closed with its end line.
        const auto lines = readLines(dir + "/trace.jsonl");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_NE(lines[lines.size() - 2].find("stopped by signal " + std::to_string(signal)),
                  std::string::npos);
        EXPECT_NE(lines.back().find("\"end\""), std::string::npos);
    }
}

}  // namespace
