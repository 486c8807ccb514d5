#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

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

/// Waits until the run shows its scene; false when the run ended first, or has not got there
/// after minutes (far beyond a slow machine's start, well within the test's time limit).
bool waitForFirstScene(pid_t child, const std::string& trace) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (readFile(trace).find("\"scene\"") == std::string::npos) {
        int raw = 0;
        if (waitpid(child, &raw, WNOHANG) == child) return false;
        if (std::chrono::steady_clock::now() > giveUp) {
            kill(child, SIGKILL);
            waitpid(child, &raw, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(StopSignal, TermIntAndHupStopTheRunAtOnceWith128PlusTheSignal) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const testsupport::TempFolder temp("stop-signal-" + std::to_string(signal));
        const std::string& dir = temp.path();
        const pid_t child = startLongRun(dir);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(waitForFirstScene(child, dir + "/trace.jsonl"));
        kill(child, signal);
        int raw = 0;
        ASSERT_EQ(waitpid(child, &raw, 0), child);
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 128 + signal);
        // An orderly end: the trace says why and is closed with its end line.
        const auto events = TraceReader::read(dir + "/trace.jsonl");
        ASSERT_GE(events.size(), 2u);
        const TraceReader::Event& why = events[events.size() - 2];
        EXPECT_EQ(why["ev"], "log");
        EXPECT_EQ(why["text"], "stopped by signal " + std::to_string(signal));
        EXPECT_EQ(events.back()["ev"], "end");
    }
}

/// Bytes waiting in the pipe behind `fd`.
int queued(int fd) {
    int bytes = 0;
    ioctl(fd, FIONREAD, &bytes);
    return bytes;
}

TEST(StopSignal, AReaderThatLeftIsOneLineAndStatusOne) {
    // --trace /dev/stdout | head -c 100, once head has gone: the pipe has no reader left
    // before the run writes (so the test does not hang on how far it got).
    const testsupport::TempFolder temp("reader-left");
    const std::string& dir = temp.path();
    writeFile(dir + "/s.script", "wait 1\n");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ::close(pipeFds[0]);
    const pid_t child = fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(::open((dir + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
               STDERR_FILENO);
        execl(TEST_APP_BINARY, TEST_APP_BINARY, "--headless", "--assets", E2E_ASSETS_DIR, "--data",
              (dir + "/data").c_str(), "--script", (dir + "/s.script").c_str(), "--trace",
              "/dev/stdout", static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(pipeFds[1]);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(linesWith(readLines(dir + "/stderr.txt"), "/dev/stdout"),
              std::vector<std::string>{
                  "yolkfield: cannot write the trace file /dev/stdout: it is incomplete"});
}

TEST(StopSignal, TermStopsARunWaitingOnAReaderThatDoesNotRead) {
    const testsupport::TempFolder temp("stop-signal-pipe");
    const std::string& dir = temp.path();
    const std::string fifo = dir + "/trace.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The reader opens the pipe and never reads it.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    writeFile(dir + "/long.script", "wait 86400\n");
    const pid_t child = fork();
    if (child == 0) {
        // A stats line each second of game time fills the pipe soon.
        execl(TEST_APP_BINARY, TEST_APP_BINARY, "--headless", "--stats", "--assets", E2E_ASSETS_DIR,
              "--data", (dir + "/data").c_str(), "--script", (dir + "/long.script").c_str(),
              "--trace", fifo.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    // The run waits to write its trace once the pipe is full (each of its pages holds all but
    // the end of a line) and nothing more comes in.
    const int almostFull = fcntl(reader, F_GETPIPE_SZ) - 4096;
    int raw = 0;
    for (int last = -1; queued(reader) < almostFull || queued(reader) != last;) {
        ASSERT_NE(waitpid(child, &raw, WNOHANG), child) << "the run ended before the pipe filled";
        last = queued(reader);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(child, SIGTERM);
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    close(reader);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 128 + SIGTERM);
}

}  // namespace
