// Pictures decoded when first drawn, after upload and in a new GL context: what stays on the
// CPU, what the cache lets go, and that everything draws the same in the next context.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Files.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

constexpr int kSide = 32;

/// A half see-through picture with a transparent border.
Image patterned() {
    // Both blocks leave the outer 4 pixels clear on every side, for example 10 + 14 = 24 across
    // and 16 + 12 = 28 down, out of 32.
    Image image(kSide, kSide);
    image.fillRect(4, 4, 20, 12, Color4B(255, 0, 0, 255));
    image.fillRect(10, 16, 14, 12, Color4B(0, 0, 255, 128));
    return image;
}

Node* onGround(Sprite* sprite) {
    Node* ground = ColorLayer::create(Color4B(90, 90, 90, 255), kSide, kSide);
    // Anchored at its corner and left at the origin, the sprite covers the ground exactly, so
    // scene and picture coordinates agree.
    sprite->setAnchorPoint(Vec2(0, 0));
    ground->addChild(sprite);
    return ground;
}

class ContextRebuildTest : public GlTest {
protected:
    // The cache outlives the test, so atlases are on again for whatever runs next.
    void TearDown() override {
        TextureCache::getInstance()->setAtlasesEnabled(true);
        GlTest::TearDown();
    }
};

TEST_F(ContextRebuildTest, PicturesDrawTheSameInANewContext) {
    // From a file (freed after upload, read again) and from memory (kept).
    Sprite* fromFile = Sprite::create(writePicture("file.png", patterned()));
    Sprite* fromMemory = Sprite::createWithTexture(Texture::createWithImage(patterned()));
    for (Sprite* sprite : {fromFile, fromMemory}) sprite->retain();
    Node* scenes[] = {onGround(fromFile), onGround(fromMemory)};
    std::vector<Image> before;
    for (Node* scene : scenes) before.push_back(render(scene, kSide, kSide));
    // 32 x 32 / 8 = 128 bytes stay for the file's picture, against 32 x 32 x 4 = 4096 for the one
    // from memory, which has no file to be read from again. The render above has to come first, as
    // it is the upload that lets the pixels go.
    EXPECT_EQ(fromFile->getTexture()->getCpuBytes(), size_t(kSide * kSide / 8))
        << "a bit a pixel: where it shows";
    EXPECT_EQ(fromMemory->getTexture()->getCpuBytes(), size_t(kSide * kSide * 4)) << "its pixels";

    ASSERT_TRUE(window->recreateContext());
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Image after = render(scenes[i], kSide, kSide);
        // Compared exactly, without a tolerance: the same scene is drawn from the same pixels, so
        // nothing may round differently.
        EXPECT_TRUE(after.getPixels() == before[i].getPixels());
    }
    EXPECT_TRUE(logLines.empty());
    for (Sprite* sprite : {fromFile, fromMemory}) sprite->release();
}

TEST_F(ContextRebuildTest, AFileChangedInSizeBeforeANewContextIsNotDrawnAndSaysSo) {
    const std::string path = writePicture("grows.png", patterned());
    Sprite* sprite = Sprite::create(path);
    sprite->retain();
    Node* scene = onGround(sprite);
    // The first draw loads the picture at 32 x 32; only then is the file replaced by one 64 wide,
    // which the new context finds when it reads the picture again.
    render(scene, kSide, kSide);
    writePicture("grows.png", kSide * 2, kSide, Color4B(0, 255, 0, 255));
    ASSERT_TRUE(window->recreateContext());
    const Image after = render(scene, kSide, kSide);
    EXPECT_TRUE(colorNear(pixelAt(after, 8, 20), Color4B(90, 90, 90, 255)));  // ground only
    // A second draw, to show that the failure is logged once and not at every frame.
    render(scene, kSide, kSide);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("grows.png changed size"), std::string::npos);
    sprite->release();
}

TEST_F(ContextRebuildTest, APictureIsDecodedWhenFirstDrawnAndABrokenOneSaysSoOnce) {
    const std::string path = writePicture("cut.png", patterned());
    // A PNG's signature and header chunk take 33 bytes, so the first 60 still tell the size while
    // most of the image data is missing.
    std::filesystem::resize_file(path, 60);  // the header holds, the pixels are cut off
    Sprite* sprite = Sprite::create(path);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(kSide, kSide));  // from the header alone
    EXPECT_EQ(sprite->getTexture()->getCpuBytes(), 0u);       // nothing decoded yet
    EXPECT_TRUE(logLines.empty());
    Node* scene = onGround(sprite);
    // The broken picture is drawn twice but must be logged once, so the failed decoding has to be
    // remembered.
    for (int i = 0; i < 2; ++i) {
        const Image shot = render(scene, kSide, kSide);
        EXPECT_TRUE(colorNear(pixelAt(shot, 8, 20), Color4B(90, 90, 90, 255)));  // ground only
    }
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(path), std::string::npos);
}

// Follows two pictures on one atlas page and one loose picture through the cache as their sprites
// are released one by one. A page is held by its pictures, so it may go only with the last of
// them.
TEST_F(ContextRebuildTest, TheCacheLetsGoOfPicturesAndPagesNothingHolds) {
    std::filesystem::create_directories(folder + "atlas");
    AtlasPacker packer;
    for (const char* name : {"a.png", "b.png"}) {
        writePicture(name, patterned());
        packer.add("pics", name, patterned());
    }
    AtlasIndex index;
    const std::vector<Image> pages = packer.pack("atlas/", &index);
    ASSERT_EQ(pages.size(), 1u);
    const std::string page = writePicture(index.getPagePath(0), pages[0]);
    Files::getInstance()->writeFileAtomically(folder + AtlasIndex::kFileName, index.write());
    TextureCache* cache = TextureCache::getInstance();
    // The index was only just written, so the cache is emptied to make the sprites below load
    // through it.
    cache->removeAllTextures();
    const std::string loose = writePicture("loose.png", patterned());

    Sprite* a = Sprite::create("a.png");
    Sprite* b = Sprite::create("b.png");
    Sprite* own = Sprite::create(loose);
    for (Sprite* sprite : {a, b, own}) sprite->retain();
    // The retains above keep the sprites; draining removes the pool's own references, so that each
    // later release is the last one and really frees its sprite. Without it the textures would
    // still count as used.
    AutoreleasePool::getInstance()->drain();
    ASSERT_EQ(a->getTexture()->getAtlasPage(), b->getTexture()->getAtlasPage());
    struct Step {
        Sprite* dropped;
        bool aCached, bCached, pageCached, looseCached;
    };
    // The rows build on each other: each gives the state after its sprite is dropped on top of the
    // earlier ones, so their order matters.
    const Step steps[] = {
        {nullptr, true, true, true, true},  // all held
        {a, false, true, true, true},       // b still holds the page
        {own, false, true, true, false},
        {b, false, false, false, false},  // the last picture of the page gone: the page too
    };
    for (const Step& step : steps) {
        if (step.dropped) step.dropped->release();
        // Called once per step, so in the last one a single call must remove both b.png and the
        // page that only b.png still held.
        cache->removeUnusedTextures();
        EXPECT_EQ(cache->getTextureForKey("a.png") != nullptr, step.aCached);
        EXPECT_EQ(cache->getTextureForKey("b.png") != nullptr, step.bCached);
        EXPECT_EQ(cache->getTextureForKey(page) != nullptr, step.pageCached);
        EXPECT_EQ(cache->getTextureForKey(loose) != nullptr, step.looseCached);
    }
    EXPECT_NE(cache->addImage("a.png"), nullptr) << "loads again when asked";
}

TEST_F(ContextRebuildTest, ARenderTargetDrawsIntoTheNewContext) {
    RenderTarget* target = RenderTarget::create(kSide, kSide, true);
    target->retain();
    Node* scene = onGround(Sprite::createWithTexture(Texture::createWithImage(patterned())));
    scene->retain();
    // Draws the scene into the target and reads the pixels back. The same target and scene serve
    // before and after the new context, so both must rebuild what they had on the GPU by
    // themselves.
    auto draw = [&] {
        target->begin();
        target->visit(scene);
        target->end();
        return target->newImage();
    };
    const Image before = draw();
    ASSERT_TRUE(window->recreateContext());
    EXPECT_TRUE(draw().getPixels() == before.getPixels());
    scene->release();
    target->release();
}

}  // namespace
