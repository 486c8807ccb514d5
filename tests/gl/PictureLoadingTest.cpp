#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "tests/gl/GlTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

const Color4B kRed(255, 0, 0, 255);

using PictureLoadingTest = GlTest;

TEST_F(PictureLoadingTest, MissingOrBrokenPictureLogsOnceAndGivesAnEmptySprite) {
    std::ofstream(folder + "broken.png") << "not a picture";
    for (const std::string& file :
         {std::string("nowhere.png"), std::string("broken.png"), folder + "gone.png"}) {
        SCOPED_TRACE(file);
        logLines.clear();
        Sprite* sprite = Sprite::create(file);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_FALSE(Sprite::create()->initWithFile(file));
        sprite->setTexture(file);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(file), std::string::npos) << logLines[0];
        EXPECT_EQ(render(sprite, 8, 8).getPixel(4, 4).a, 0);
    }
}

/// A PNG of a few bytes whose header claims `side` x `side` pixels.
std::string pngClaiming(uint32_t side) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int i = 0; i < 2; ++i)
        for (int shift = 24; shift >= 0; shift -= 8) png += char(side >> shift & 0xFF);
    png += std::string("\x08\x06\0\0\0\0\0\0\0\0\0\0\0IEND\xae\x42\x60\x82", 21);
    return png;
}

TEST_F(PictureLoadingTest, PicturesLargerThanATextureAreRefusedBeforeDecoding) {
    // A header claiming a huge picture would cost gigabytes to decode; a GL context allows
    // 16384 x 16384 (a gigabyte), the game never more than it needs.
    EXPECT_LE(Image::getMaxSide(), Image::kMaxSide);
    for (uint32_t side : {16384u, 65535u, 100000u, uint32_t(Image::getMaxSide()) + 1}) {
        SCOPED_TRACE(side);
        std::ofstream(folder + "huge.png", std::ios::binary) << pngClaiming(side);
        std::string error;
        EXPECT_TRUE(Image::load(folder + "huge.png", &error).isEmpty());
        EXPECT_NE(error.find("larger than the texture limit"), std::string::npos) << error;
    }
    // Other formats are not decoded at all (a fuzzed image of another kind once asked for
    // terabytes), whatever the file is called.
    std::ofstream(folder + "other.png", std::ios::binary) << "gimp xcf \x89\x05\n\x1a\n\0\n";
    std::string error;
    EXPECT_TRUE(Image::load(folder + "other.png", &error).isEmpty());
    EXPECT_EQ(error, "not a PNG or JPEG picture");
    // A real picture over a (lowered) limit is refused too; at the limit it loads.
    Image(32, 32).saveToPng(folder + "square.png");
    const int limit = Image::getMaxSide();
    Image::setMaxSide(31);
    logLines.clear();
    Sprite* sprite = Sprite::create(folder + "square.png");
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(logLines.size(), 1u);
    Image::setMaxSide(32);
    EXPECT_EQ(Image::load(folder + "square.png").getWidth(), 32);
    Image::setMaxSide(limit);
}

/// A real JPEG of `side` x `side` pixels, as bytes.
std::string jpegOf(int side, const std::string& path) {
    Image picture(side, side);
    picture.fillRect(0, 0, side, side, kRed);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.getPixels().data(), side, side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PictureLoadingTest, AJpegIsMeasuredAsItsDecoderReadsIt) {
    const std::string real = jpegOf(16, folder + "real.jpg");
    const std::string large = jpegOf(256, folder + "large.jpg");
    const size_t frame = real.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // One stray byte before the frame header hides it from a plain walk of the segments, but
    // the decoder skips it and would allocate for the size the header claims.
    std::string lying = real;
    lying.replace(frame + 5, 4, std::string("\xDB\x01\x40\x04", 4));  // 56065 high, 16388 wide
    lying.insert(frame, 1, '\0');
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {lying, "16388 x 56065 is larger than the texture limit of " +
                    std::to_string(Image::getMaxSide())},
        {real.substr(0, frame), "the JPEG header cannot be read"},  // cut before its frame
        // Cut in its pixels: the decoder would draw the rest grey without a word.
        {large.substr(0, large.size() / 2), "the JPEG file is cut short"},
        {large.substr(0, large.size() - 2), "the JPEG file is cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::ofstream(folder + "odd.jpg", std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_TRUE(Image::load(folder + "odd.jpg", &error).isEmpty());
        EXPECT_EQ(error, c.error);
    }
    std::string stray = real;
    stray.insert(frame, 1, '\0');
    std::ofstream(folder + "stray.jpg", std::ios::binary) << stray;
    EXPECT_EQ(Image::load(folder + "stray.jpg").getWidth(), 16);
    std::ofstream(folder + "trailing.jpg", std::ios::binary) << real + "bytes after its end";
    EXPECT_EQ(Image::load(folder + "trailing.jpg").getWidth(), 16);
}

TEST_F(PictureLoadingTest, AFifoOrADeviceIsNoPicture) {
    const std::string fifo = folder + "picture.fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        std::string error;
        EXPECT_TRUE(Image::load(path, &error).isEmpty()) << path;
        EXPECT_EQ(error, "cannot be read") << path;
    }
    ::unlink(fifo.c_str());
}

TEST_F(PictureLoadingTest, CacheSharesByFullPathAndForgetsByEitherPath) {
    const std::string full = writePicture("dish.png", 30, 20, kRed);
    TextureCache* cache = TextureCache::getInstance();
    Texture* first = cache->addImage("dish.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage(full), first);
    EXPECT_EQ(first->getPath(), full);

    // A new file under the same name is read again once its entry is removed.
    for (const std::string& key : {full, std::string("dish.png")}) {
        SCOPED_TRACE(key);
        writePicture("dish.png", 50, 40, kRed);
        EXPECT_EQ(cache->addImage("dish.png")->getPixelsWide(), 30);  // still the cached one
        cache->removeTextureForKey(key);
        EXPECT_EQ(cache->getTextureForKey("dish.png"), nullptr);
        EXPECT_EQ(cache->addImage("dish.png")->getPixelsWide(), 50);
        writePicture("dish.png", 30, 20, kRed);
        cache->removeTextureForKey(key);
        EXPECT_EQ(cache->addImage(full)->getPixelsWide(), 30);
    }
}

TEST_F(PictureLoadingTest, ChangingThePictureChangesTheContentSize) {
    writePicture("small.png", 10, 12, kRed);
    writePicture("large.png", 40, 30, kRed);
    Sprite* sprite = Sprite::create("small.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
    sprite->setTexture("large.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    sprite->setTextureRect(Rect(5, 5, 20, 10));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    sprite->setTexture(TextureCache::getInstance()->addImage("small.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
}

TEST_F(PictureLoadingTest, SpriteFrameMakesAnIdenticalSprite) {
    Image image(20, 20);
    image.fillRect(0, 0, 20, 10, kRed);  // top half red
    writePicture("sheet.png", image);
    Sprite* source = Sprite::create("sheet.png");
    source->setTextureRect(Rect(0, 0, 20, 10));
    Sprite* copy = Sprite::createWithSpriteFrame(source->getSpriteFrame());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), source->getTexture());
    EXPECT_EQ(copy->getTextureRect(), source->getTextureRect());
    copy->setAnchorPoint(Vec2(0, 0));
    const Image drawn = render(copy, 20, 10);
    EXPECT_TRUE(colorNear(pixelAt(drawn, 10, 5), kRed));  // the rect's origin is the top-left
}

/// A sprite kind that loads its own picture in its init, as the game's sprites do.
class Cup : public Sprite {
public:
    static Cup* create() {
        return createAutoreleased<Cup>([](Cup* cup) { return cup->init(); });
    }
    bool init() override {
        ++inits;
        if (!initWithFile("cup.png")) return false;
        setAnchorPoint(Vec2(0, 0));
        return true;
    }
    int inits = 0;
};

TEST_F(PictureLoadingTest, ASpriteKindMayLoadItsPictureInItsOwnInit) {
    writePicture("cup.png", 12, 16, kRed);
    Cup* cup = Cup::create();
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->inits, 1);
    EXPECT_EQ(cup->getContentSize(), Size(12, 16));
    EXPECT_EQ(cup->getAnchorPoint(), Vec2(0, 0)) << "its own settings come after the picture";
    EXPECT_TRUE(colorNear(pixelAt(render(cup, 12, 16), 6, 8), kRed));
    // The other ways in do not reach the subclass's init either.
    EXPECT_TRUE(cup->initWithTexture(cup->getTexture(), Rect(0, 0, 4, 4)));
    EXPECT_EQ(cup->inits, 1);
    EXPECT_EQ(cup->getContentSize(), Size(4, 4));
}

/// Logic tests run without GL: picture sizes come from the file, drawing is skipped safely.
TEST(PicturesWithoutGl, SizeIsKnownAndDrawingIsSkipped) {
    ASSERT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    const testsupport::TempFolder temp("nogl");
    const std::string folder = temp.path() + "/";
    Image image(33, 17);
    image.fillRect(0, 0, 33, 17, kRed);
    ASSERT_TRUE(image.saveToPng(folder + "p.png"));
    Files::getInstance()->setAssetRoot(folder);
    Director* director = Director::getInstance();
    director->reset();

    Sprite* sprite = Sprite::create("p.png");
    EXPECT_EQ(sprite->getContentSize(), Size(33, 17));
    EXPECT_EQ(sprite->getTexture()->getPixelsHigh(), 17);

    Renderer::getInstance()->install();
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    director->runWithScene(scene);
    director->stepFrames(2);
    EXPECT_EQ(Renderer::getInstance()->getLastFrameStats().drawCalls, 0u);
    director->reset();
    TextureCache::getInstance()->removeAllTextures();
}

}  // namespace
