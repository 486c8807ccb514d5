#include "engine/storage/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using engine::Files;

namespace {

// A writable folder given relative to where the game runs (as `--data save` gives it) still
// finds what was written into it: it is not taken for a folder under the asset root.
TEST(FilesTest, ARelativeWritableFolderFindsWhatWasWrittenThere) {
    const testsupport::TempFolder temp("files");
    const std::string& dir = temp.path();
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::string here = std::filesystem::current_path().string();
    Files* files = Files::getInstance();
    const std::string previous = files->getWritablePath();
    files->setWritablePath("save");
    const std::string written = files->getWritablePath() + "eat.png";
    EXPECT_TRUE(files->writeFileAtomically(written, "dish"));
    EXPECT_EQ(files->fullPathForFilename(written), here + "/save/eat.png");
    files->setWritablePath(previous);
    std::filesystem::current_path(before);
}

}  // namespace
