/*
 * Checks a line-by-line output file: each line is on disk once written, a failed write is reported
 * by close, and open refuses a FIFO without a reader.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/OutputFile.h"

namespace {

// A file that cannot be opened gives an empty string, so it shows up as a failed comparison.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OutputFile, LinesReachTheFileAsTheyAreWritten) {
    const std::string path = std::string(TEST_BINARY_DIR) + "/output-file.txt";
    OutputFile file;
    ASSERT_TRUE(file.open(path));
    file.writeLine("one");
    EXPECT_EQ(readFile(path), "one\n");  // before it is closed: a crash keeps it
    file.writeLine("two");
    EXPECT_TRUE(file.close());
    EXPECT_EQ(readFile(path), "one\ntwo\n");
}

// On Linux /dev/full opens normally but fails each write for lack of space.
TEST(OutputFile, AFullDiskIsReportedWhenClosed) {
    OutputFile file;
    ASSERT_TRUE(file.open("/dev/full"));
    file.writeLine("lost");
    EXPECT_FALSE(file.close());
    // Opened again, it starts with a clean record.
    ASSERT_TRUE(file.open("/dev/null"));
    file.writeLine("kept");
    EXPECT_TRUE(file.close());
}

// Opening a FIFO for writing normally waits for a reader. No helper thread stands by here, so a
// blocking open would hang the test.
TEST(OutputFile, AFifoNobodyReadsIsRefusedAtOnce) {
    const std::string path = std::string(TEST_BINARY_DIR) + "/output-file.fifo";
    ::unlink(path.c_str());
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    OutputFile file;
    EXPECT_FALSE(file.open(path));
    EXPECT_FALSE(file.isOpen());
    ::unlink(path.c_str());
}

}  // namespace
