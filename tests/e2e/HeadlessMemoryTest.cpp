#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace gamerun;

/// Peak resident memory (kB) of one headless run of the test application on `script`.
long peakKilobytes(const std::string& dir, const std::string& script) {
    writeFile(dir + "/run.script", script);
    const pid_t child = fork();
    if (child == 0) {
        keepLittleFreedMemoryAside();
        execl(TEST_APP_BINARY, TEST_APP_BINARY, "--headless", "--assets", E2E_ASSETS_DIR, "--data",
              (dir + "/data").c_str(), "--script", (dir + "/run.script").c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int raw = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &raw, 0, &usage) != child) return -1;
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return -1;
    return usage.ru_maxrss;
}

TEST(HeadlessMemory, ALongRunNeedsNoMoreMemoryThanAShortOne) {
    // 1,200 more frames of the same screen, or of taps, take no more memory (frames used to
    // pile up in the software driver: about 90 MB for these).
    const testsupport::TempFolder temp("HeadlessMemory");
    const std::string& dir = temp.path();
    const long shortRun = peakKilobytes(dir, "wait 5\n");
    const long longRun = peakKilobytes(dir, "wait 25\n");
    std::string taps;
    for (int i = 0; i < 600; ++i) taps += "tap 320 " + std::to_string(300 + i % 300) + "\n";
    const long tapRun = peakKilobytes(dir, taps);
    ASSERT_GT(shortRun, 0);
    ASSERT_GT(longRun, 0);
    ASSERT_GT(tapRun, 0);
    EXPECT_LT(longRun - shortRun, 20 * 1024) << shortRun << " kB, then " << longRun << " kB";
    EXPECT_LT(tapRun - shortRun, 20 * 1024) << shortRun << " kB, then " << tapRun << " kB";
}

}  // namespace
