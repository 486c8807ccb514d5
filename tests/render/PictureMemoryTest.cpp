// What pictures hold on their way to GL and after: a tall picture goes up band by band, a file
// keeps a bit a pixel until its alpha is sampled, and a screen pushed over another lets go of
// what only the one below draws until it shows again.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

using PictureMemoryTest = GlTest;

// Three bands of rows at this width, the last one short.
constexpr int kTallWidth = 64, kTallHeight = 1200;
// Opaque and unlike a cleared image, so a test can tell ground that shows through from a picture
// that was drawn.
const Color4B kGround(90, 90, 90, 255);

// No two of the 1200 rows share a colour, so a row that is missing, doubled or moved shows up. Row
// 300 gives red 44, green 50 and blue 211; green tells apart rows 256 apart and reaches 200 at
// most.
Color4B rowColor(int y) {
    return Color4B(uint8_t(y % 256), uint8_t(y / 256 * 50), uint8_t(255 - y % 256), 255);
}

/// Each row its own colour: opaque on the left, half see-through on the right.
Image tallPicture() {
    Image image(kTallWidth, kTallHeight);
    for (int y = 0; y < kTallHeight; ++y) {
        Color4B color = rowColor(y);
        image.fillRect(0, y, kTallWidth / 2, 1, color);
        color.a = 128;
        image.fillRect(kTallWidth / 2, y, kTallWidth / 2, 1, color);
    }
    return image;
}

// With the anchor at its corner and no scaling, the sprite's pixels fall one to one on the
// ground's, so tests can compare by the picture's own coordinates.
Node* onGround(Sprite* sprite, int w, int h) {
    Node* ground = ColorLayer::create(kGround, float(w), float(h));
    sprite->setAnchorPoint(Vec2(0, 0));
    ground->addChild(sprite);
    return ground;
}

TEST_F(PictureMemoryTest, ATallPictureDrawsEveryRowOfEveryBand) {
    const std::string path = writePicture("tall.png", tallPicture());
    const struct {
        const char* from;
        Sprite* sprite;
    } sources[] = {
        {"file", Sprite::create(path)},
        {"memory", Sprite::createWithTexture(Texture::createWithImage(tallPicture()))},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.from);
        const Image drawn =
            render(onGround(source.sprite, kTallWidth, kTallHeight), kTallWidth, kTallHeight);
        // Stops after five bad rows, as a lost band would otherwise report hundreds.
        int wrong = 0;
        for (int y = 0; y < kTallHeight && wrong < 5; ++y) {
            const Color4B color = rowColor(y);
            // Half of the colour over half of the ground.
            const Color4B blended(uint8_t((color.r + kGround.r) / 2),
                                  uint8_t((color.g + kGround.g) / 2),
                                  uint8_t((color.b + kGround.b) / 2), 255);
            // Columns 5 and 59 lie well away from the seam at 32, where filtering could mix the
            // halves.
            const Color4B left = drawn.getPixel(5, y), right = drawn.getPixel(kTallWidth - 5, y);
            // The opaque half must match exactly. The other may be off by 2, because alpha 128 is
            // slightly over half and the expected value is rounded down: 255 over 90 is taken as
            // 172.
            if (!colorNear(left, color, 0) || !colorNear(right, blended, 2)) {
                ADD_FAILURE() << "row " << y;
                ++wrong;
            }
        }
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PictureMemoryTest, APictureCutOffAfterSomeBandsIsNotDrawnAndSaysSoOnce) {
    // Noise compresses poorly: half the file holds the first few bands' rows.
    Image noisy(kTallWidth, kTallHeight);
    uint32_t seed = 3;
    // A fixed seed gives the same noise, and so the same file, in each run. The top byte is taken
    // because the low bits of such a generator repeat quickly.
    for (uint8_t& byte : noisy.getPixels())
        byte = uint8_t((seed = seed * 1103515245 + 12345) >> 24);
    const std::string path = writePicture("cut.png", noisy);
    // Cut before the sprite is created, so nothing can have read the whole file.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) * 2 / 3);
    Sprite* sprite = Sprite::create(path);
    Node* scene = onGround(sprite, kTallWidth, kTallHeight);
    // The second drawing shows that a failed picture stays undrawn and adds no second line to the
    // log.
    for (int i = 0; i < 2; ++i) {
        const Image drawn = render(scene, kTallWidth, kTallHeight);
        EXPECT_TRUE(colorNear(drawn.getPixel(5, 5), kGround, 0)) << "the rows read are not drawn";
    }
    EXPECT_EQ(sprite->getTexture()->sampleAlpha(Vec2(5, 5)), 0.0f);
    EXPECT_EQ(sprite->getTexture()->getCpuBytes(), 0u);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("cut.png"), std::string::npos);
}

TEST_F(PictureMemoryTest, AFilePictureKeepsABitAPixelUntilItsAlphaIsSampled) {
    constexpr int kWidth = 30, kHeight = 20;
    Image picture(kWidth, kHeight);
    for (int x = 4; x < 26; ++x)
        picture.fillRect(x, 3, 1, 14, Color4B(200, 40, 40, uint8_t(x * 9)));
    Sprite* sprite = Sprite::create(writePicture("fade.png", picture));
    Texture* texture = sprite->getTexture();
    render(onGround(sprite, kWidth, kHeight), kWidth, kHeight);
    // One bit a pixel, rounded up to whole bytes: 600 pixels take 75.
    const size_t bits = (kWidth * kHeight + 7) / 8;
    EXPECT_EQ(texture->getCpuBytes(), bits);
    EXPECT_FALSE(texture->getOutline().empty()) << "the bits give the outline";
    for (int x = 0; x < kWidth; ++x) {
        const float expected = picture.getPixel(x, 10).a / 255.0f;
        // Sampled at the pixel's centre. Column 10 has alpha 90 and should give about 0.353;
        // columns outside 4 to 25 give 0.
        EXPECT_NEAR(texture->sampleAlpha(Vec2(x + 0.5f, 10.5f)), expected, 1e-6f) << "x " << x;
    }
    // The alpha is kept beside the bits and does not replace them: 75 + 600 = 675 bytes.
    EXPECT_EQ(texture->getCpuBytes(), bits + kWidth * kHeight) << "and now its alpha";
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PictureMemoryTest, AScreenPushedOverLetsGoOfWhatOnlyTheOneBelowDraws) {
    for (const char* name : {"below.png", "above.png", "shared.png"}) {
        Image picture(16, 16);
        picture.fillRect(2, 2, 12, 12, Color4B(30, 160, 220, 200));
        writePicture(name, picture);
    }
    auto screen = [](const char* own) {
        Scene* scene = Scene::create();
        scene->addChild(Sprite::create(own));
        scene->addChild(Sprite::create("shared.png"));
        return scene;
    };
    TextureCache* cache = TextureCache::getInstance();
    Director* director = Director::getInstance();
    Scene* below = screen("below.png");
    director->runWithScene(below);
    director->stepFrames(2);
    const Image before = render(below, 32, 32);
    // The cache's answer is used without a check, so the texture object has to stay in the cache
    // after its bytes are let go; zero bytes is what marks a picture as released.
    auto held = [&](const char* name) { return cache->getTextureForKey(name)->getCpuBytes() > 0; };
    EXPECT_TRUE(held("below.png"));

    director->pushScene(screen("above.png"));
    director->stepFrames(2);
    // Asked only after two frames have run, which give the director time to change screens and the
    // pictures time to be let go.
    EXPECT_FALSE(held("below.png")) << "not shown";
    EXPECT_TRUE(held("shared.png"));
    EXPECT_TRUE(held("above.png"));

    director->popScene();
    director->stepFrames(2);
    EXPECT_TRUE(held("below.png")) << "read again";
    // Compared byte for byte: the picture read again must draw exactly as it did before the push.
    EXPECT_TRUE(render(below, 32, 32).getPixels() == before.getPixels());
    EXPECT_TRUE(logLines.empty());
}

}  // namespace
