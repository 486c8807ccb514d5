// The two kinds of asset source, a folder and a zip archive laid out like a phone package,
// answer alike; the files service finds and reads assets through either, and a broken
// archive or entry is a missing file with one log line.
#include "engine/storage/AssetSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "tests/storage/ZipFixture.h"

using engine::AssetSource;
using engine::Files;

namespace {

namespace fs = std::filesystem;

// The length is passed because a string built from the bare literal would end at its first zero
// byte, after four characters.
const std::string kBinary("\x89PNG\0\r\n\x1a\0 with a nul inside", 26);

/// A fresh folder for one test.
fs::path freshFolder(const std::string& name) {
    // Whatever the folder held is deleted, so each caller needs a name of its own.
    const fs::path dir = fs::path(TEST_BINARY_DIR) / "storage-tests" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the content is on disk when the
    // function returns.
    std::ofstream(path, std::ios::binary) << content;
}

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators keep whitespace and zero bytes. A file that can't be opened reads as
    // an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The log lines written while alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::Log::setQuiet(true);
        // The listener holds this object's address, so the capture must stay in place while it is
        // registered.
        engine::Log::setListener([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        // Runs before the member lines is destroyed, so no later log line can reach a dead vector.
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
    }
};

/// Puts the asset root back as it was when the test ends.
struct RootGuard {
    // Read when the guard is constructed, so the guard has to be declared before the test sets its
    // own root.
    std::string previous = Files::getInstance()->getAssetRoot();
    ~RootGuard() { Files::getInstance()->setAssetRoot(previous); }
};

/// The same assets as a folder and as an archive (which also holds files outside "assets/").
struct Fixture {
    fs::path folder, archive;
    explicit Fixture(const std::string& name) {
        const fs::path dir = freshFolder(name);
        folder = dir / "Resources";
        archive = dir / "Resources.zip";
        writeFile(folder / "a.txt", "first");
        writeFile(folder / "dir/b.png", kBinary);
        writeFile(folder / "dir/with space.mp3", "");
        // No file inside would create this folder, so it is made by itself, matching the archive's
        // "assets/dir/empty/" entry.
        fs::create_directories(folder / "dir/empty");
        // GoogleTest's ASSERT macros can't be used in a constructor, so a failed write is recorded
        // and the test goes on. The entry "lib/assets/a.txt" shares its ending with a real asset
        // but holds other content, which would expose a lookup that matches only the end of a
        // name.
        EXPECT_TRUE(writeZip(archive.string(), {{"assets/a.txt", "first"},
                                                {"assets/dir/", ""},
                                                {"assets/dir/b.png", kBinary},
                                                {"assets/dir/with space.mp3", ""},
                                                {"assets/dir/empty/", ""},
                                                {"top.txt", "outside"},
                                                {"lib/assets/a.txt", "outside"}}));
    }
};

TEST(AssetSourceTest, AFolderAndAnArchiveFindAndReadTheSameFiles) {
    const Fixture fixture("same-files");
    // path, its content (nothing: no such file)
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"a.txt", "first"},
        {"dir/b.png", kBinary},
        {"dir/with space.mp3", ""},
        {"dir", std::nullopt},
        {"dir/", std::nullopt},
        {"dir/empty", std::nullopt},
        {"missing.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const fs::path& location : {fixture.folder, fixture.archive}) {
        const auto source = AssetSource::open(location.string());
        for (const auto& [path, content] : cases) {
            SCOPED_TRACE(location.filename().string() + ": '" + path + "'");
            // An empty file and no file must stay apart: "dir/with space.mp3" exists and reads as
            // an empty string, while "dir" does not exist and reads as nothing.
            EXPECT_EQ(source->exists(path), content.has_value());
            EXPECT_EQ(source->read(path), content);
        }
    }
    // Only the archive's "assets/" folder holds assets.
    const auto archive = AssetSource::open(fixture.archive.string());
    // Asset paths are relative to "assets/", so repeating that prefix finds nothing either.
    for (const char* outside : {"top.txt", "../top.txt", "lib/assets/a.txt", "assets/a.txt"})
        EXPECT_FALSE(archive->exists(outside)) << outside;
}

TEST(AssetSourceTest, FilesFindAssetsInAnArchiveUnderItsPathAndOtherFilesOnDisk) {
    const Fixture fixture("files-service");
    const RootGuard guard;
    Files* files = Files::getInstance();
    const std::string root = fixture.archive.string();
    files->setAssetRoot(root);

    // The archive's path serves as if it were a folder, so the result names an entry and is not a
    // path the disk could open.
    EXPECT_EQ(files->fullPathForFilename("dir/b.png"), root + "/dir/b.png");
    // A full path resolves to itself, so a caller may pass on a path that was already resolved.
    EXPECT_EQ(files->fullPathForFilename(root + "/dir/b.png"), root + "/dir/b.png");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->readFile(root + "/dir/b.png"), kBinary);
    EXPECT_EQ(files->readFile(root + "/missing.png"), std::nullopt);
    // The archive is not read as a folder of the disk, nor the disk as the archive.
    EXPECT_EQ(files->fullPathForFilename("top.txt"), "");
    // A full path outside the root still reaches the disk while an archive is the root.
    const fs::path outside = fixture.folder / "a.txt";
    EXPECT_EQ(files->fullPathForFilename(outside.string()), outside.string());
    EXPECT_EQ(files->readFile(outside.string()), "first");
}

TEST(AssetSourceTest, AnArchiveThatCannotBeOpenedGivesOneLineAndNoFiles) {
    const fs::path dir = freshFolder("broken-archive");
    // Has a folder name of its own, because the fixture empties its folder and would otherwise
    // wipe dir.
    const Fixture good("broken-archive-source");
    // A working archive to cut down. The directory of a zip file and its closing record stand at
    // the end, so losing the second half, or just the last ten bytes, is enough to make it
    // unusable.
    const std::string whole = readWhole(good.archive);
    // name, content
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty.zip", ""},
        {"text.zip", "these are not the assets you are looking for\n"},
        {"cut.zip", whole.substr(0, whole.size() / 2)},
        {"no-end.zip", whole.substr(0, whole.size() - 10)},
    };
    const RootGuard guard;
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        const fs::path archive = dir / name;
        writeFile(archive, content);
        // Listening starts before the root is set, so setting it and looking up a file must give
        // one line between them.
        LogCapture log;
        Files::getInstance()->setAssetRoot(archive.string());
        EXPECT_FALSE(Files::getInstance()->isFileExist("a.txt"));
        // Must stop the test on failure, since the next line reads the first element.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(archive.string()), std::string::npos) << log.lines[0];
    }
}

TEST(AssetSourceTest, AFileLargerThanTheGameReadsIsOneLineAndNotRead) {
    const fs::path dir = freshFolder("huge-file");
    const fs::path huge = dir / "huge.png";
    // resize_file needs a file that already exists.
    writeFile(huge, "");
    // One byte past the limit is the smallest size that must be refused.
    fs::resize_file(huge, AssetSource::kMaxFileBytes + 1);  // sparse: costs no disk
    writeFile(dir / "small.png", "x");
    const auto folder = AssetSource::open(dir.string());
    LogCapture log;
    EXPECT_FALSE(folder->read("huge.png"));
    // Refusing one file leaves the source usable for the others, and adds no second log line.
    EXPECT_EQ(folder->read("small.png"), "x");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("huge.png is larger than 64 MB"), std::string::npos)
        << log.lines[0];
}

TEST(AssetSourceTest, ADamagedEntryCannotBeRead) {
    const fs::path dir = freshFolder("damaged-entry");
    // One repeated letter deflates to very few bytes, so the deflated entry is damaged near its
    // start, at offset 4, and the stored one in its middle, at 2000.
    const std::string content(4000, 'y');
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "deflated");
        const fs::path archive = dir / (stored ? "stored.zip" : "deflated.zip");
        ASSERT_TRUE(writeZip(archive.string(), {{"assets/yolk.txt", content}}, stored));
        std::string bytes = readWhole(archive);
        // The entry's data follows its local header: 30 bytes, the name and the extra field.
        const size_t nameLength = uint8_t(bytes[26]) | uint8_t(bytes[27]) << 8;
        const size_t extraLength = uint8_t(bytes[28]) | uint8_t(bytes[29]) << 8;
        // The name "assets/yolk.txt" has 15 bytes, so without an extra field the data would start
        // at 45. The offsets count from the start of the file because the only entry comes first.
        const size_t data = 30 + nameLength + extraLength;
        // XOR with a value other than zero always changes the byte: a stored 'y' (0x79) becomes
        // '#' (0x23).
        bytes[data + (stored ? 2000 : 4)] ^= 0x5a;
        writeFile(archive, bytes);

        const auto source = AssetSource::open(archive.string());
        // The archive's directory is untouched, so the entry is still found and the damage shows
        // only on reading. The stored entry keeps its length and needs no unpacking, so only its
        // checksum can reveal the change.
        EXPECT_TRUE(source->exists("yolk.txt"));
        EXPECT_EQ(source->read("yolk.txt"), std::nullopt);
    }
}

}  // namespace
