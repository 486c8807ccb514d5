// Every kind of asset the game loads comes through the asset source: the built assets read
// from Resources.zip give what the Resources folder gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Files.h"

using engine::Files;

namespace {

/// What the loaders made of the built assets under one root.
struct Loaded {
    // Decoded pixels, not file bytes, so a comparison covers reading and decoding together.
    std::vector<uint8_t> background, atlasPage;
    engine::Size atlasPicture;
    // The zero and false defaults stand for a loader that gave nothing; the test's checks for
    // values above zero and for true then fail instead of matching two failures.
    int labelLines = 0;
    engine::Size labelSize;
    int particles = 0;
    float particleLife = 0;
    bool music = false, effect = false;
    std::vector<std::string> log;
};

// Loads one asset of each kind with `root` as the asset root and returns plain values, so nothing
// in the result depends on the caches, which are emptied again before the next root is tried. The
// root itself stays set; the caller puts it back.
Loaded loadFrom(const std::string& root) {
    Loaded loaded;
    engine::Log::setQuiet(true);
    // The listener holds a reference to the local `loaded`, so it has to be removed before this
    // function returns.
    engine::Log::setListener([&](const std::string& line) { loaded.log.push_back(line); });
    Files* files = Files::getInstance();
    files->setAssetRoot(root);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Textures and fonts left from an earlier root could otherwise answer for this one, and the
    // comparison would prove nothing.
    cache->removeAllTextures();
    engine::Label::releaseFonts();

    // The full path is the root plus the name even for an archive, as in Resources.zip/gameBg.jpg.
    // No such file exists on disk, so the loader has to read it through the asset source.
    loaded.background = engine::Image::load(files->fullPathForFilename("gameBg.jpg")).getPixels();
    loaded.atlasPage =
        engine::Image::load(files->fullPathForFilename("atlas/add_ingredients-0.png")).getPixels();
    if (engine::Texture* bowl = cache->addImage("add_ingredients/bowl.png"))
        loaded.atlasPicture = bowl->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(
        "Are you sure you want to start over?", "fonts/Marker Felt.ttf", 32, engine::Size(200, 0));
    // Held while its measures are read, and let go before the fonts are released below.
    label->retain();
    loaded.labelLines = label->getLineCount();
    loaded.labelSize = label->getContentSize();
    label->release();
    engine::ParticleConfig particles;
    if (particles.loadFile("star.plist")) {
        loaded.particles = particles.maxParticles;
        loaded.particleLife = particles.life.value;
    }
    // Without a backend both flags stay false, which the test reports as a failure.
    if (auto audio = engine::MixerAudioBackend::open()) {
        loaded.music = audio->playMusic(files->fullPathForFilename("sound/homeBg.mp3"), true);
        loaded.effect = audio->playEffect(1, files->fullPathForFilename("sound/bounce.mp3"), false,
                                          1.0f, 0.0f, 1.0f);
    }
    cache->removeAllTextures();
    engine::Label::releaseFonts();
    engine::Log::setListener(nullptr);
    engine::Log::setQuiet(false);
    return loaded;
}

TEST(AssetLoadersTest, TheArchiveGivesWhatTheFolderGives) {
    const std::string folder = std::getenv("YOLKFIELD_RESOURCES");
    const std::string archive = folder + ".zip";
    ASSERT_TRUE(std::filesystem::is_regular_file(archive)) << archive << " was not built";
    // The files service is shared by the whole test binary, so its root is put back once both
    // loads are done.
    const std::string previous = Files::getInstance()->getAssetRoot();
    const Loaded fromFolder = loadFrom(folder);
    const Loaded fromArchive = loadFrom(archive);
    Files::getInstance()->setAssetRoot(previous);

    // The message is evaluated only when the check fails, so `front()` is not called on an empty
    // log.
    EXPECT_TRUE(fromFolder.log.empty()) << fromFolder.log.front();
    EXPECT_TRUE(fromArchive.log.empty()) << fromArchive.log.front();
    // Two empty results would compare equal, so each comparison is paired with a check that the
    // archive gave something.
    EXPECT_FALSE(fromArchive.background.empty());
    EXPECT_TRUE(fromArchive.background == fromFolder.background);
    EXPECT_FALSE(fromArchive.atlasPage.empty());
    EXPECT_TRUE(fromArchive.atlasPage == fromFolder.atlasPage);
    EXPECT_GT(fromArchive.atlasPicture.width, 0);
    EXPECT_EQ(fromArchive.atlasPicture, fromFolder.atlasPicture);
    // The text has to wrap at the width of 200, so the line count depends on the font's real glyph
    // widths.
    EXPECT_GT(fromArchive.labelLines, 1);
    EXPECT_EQ(fromArchive.labelLines, fromFolder.labelLines);
    EXPECT_EQ(fromArchive.labelSize, fromFolder.labelSize);
    EXPECT_GT(fromArchive.particles, 0);
    EXPECT_EQ(fromArchive.particles, fromFolder.particles);
    EXPECT_EQ(fromArchive.particleLife, fromFolder.particleLife);
    EXPECT_TRUE(fromFolder.music);
    EXPECT_TRUE(fromArchive.music);
    EXPECT_TRUE(fromFolder.effect);
    EXPECT_TRUE(fromArchive.effect);
}

}  // namespace
