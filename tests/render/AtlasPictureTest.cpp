// A picture from an atlas behaves as its own file does: size, anchor, hit box, frames, and the
// pixels it draws, plain, mirrored, turned, in part, faded, tinted and as a clipping mask.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Files.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

// Each name is both the path of the picture's file and its key in the atlas index. The order
// matters: SetUp pairs the names with its images by position.
const char* const kPictures[] = {"pics/marker.png", "pics/solid.png", "pics/dot.png"};
constexpr int kShot = 96;

// Writes the same three pictures twice, as single files and packed into an atlas page with its
// index, so that one name can be loaded either way. A test picks the way with `useAtlases` and
// then creates its sprites; `writeIndex` lets it put another index in place of the good one.
class AtlasPictureTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        std::filesystem::create_directories(folder + "pics");
        std::filesystem::create_directories(folder + "atlas");
        // Transparent round two blocks, one half see-through: mirrors and turns show.
        Image marker(40, 30);
        marker.fillRect(6, 4, 14, 10, Color4B(255, 0, 0, 255));
        marker.fillRect(22, 14, 12, 12, Color4B(0, 255, 0, 160));
        Image solid(24, 20);
        solid.fillRect(0, 0, 24, 20, Color4B(0, 0, 255, 255));
        solid.fillRect(0, 0, 6, 20, Color4B(255, 255, 0, 255));
        Image dot(10, 10);
        dot.fillRect(3, 3, 4, 4, Color4B(255, 255, 255, 200));
        const Image images[] = {marker, solid, dot};
        AtlasPacker packer;
        for (int i = 0; i < 3; ++i) {
            writePicture(kPictures[i], images[i]);
            packer.add("pics", kPictures[i], images[i]);
        }
        AtlasIndex index;
        const std::vector<Image> pages = packer.pack("atlas/", &index);
        // Only page 0 is written below, and the draw call test counts on all three pictures lying
        // on one page.
        ASSERT_EQ(pages.size(), 1u);
        writePicture(index.getPagePath(0), pages[0]);
        writeIndex(index.write());
    }
    void TearDown() override {
        // The cache is a singleton that outlives the test, so a test that ended with atlases off
        // must not leave them off for the next.
        TextureCache::getInstance()->setAtlasesEnabled(true);
        GlTest::TearDown();
    }
    void writeIndex(const std::string& text) {
        // Emptied so that the next load cannot be answered with a texture made under the former
        // index; the broken atlas cases replace the index several times in one test.
        TextureCache::getInstance()->removeAllTextures();
        Files::getInstance()->writeFileAtomically(folder + AtlasIndex::kFileName, text);
    }
    /// A fresh cache with atlases on or off.
    static void useAtlases(bool on) {
        // Without this a texture loaded the other way would be handed out again under the same
        // name, and a comparison would set a picture against itself.
        TextureCache::getInstance()->removeAllTextures();
        TextureCache::getInstance()->setAtlasesEnabled(on);
    }
};

/// Ways the screens show a picture, each on a grey ground that blending would show through.
struct Look {
    const char* name;
    // Loads the picture while building the nodes, so it has to be called after `useAtlases`, and
    // once for each way.
    std::function<Node*(const std::string& picture)> make;
};

Node* onGround(Node* content) {
    Node* root = ColorLayer::create(Color4B(90, 90, 90, 255), kShot, kShot);
    root->addChild(content);
    return root;
}

Sprite* centred(const std::string& picture) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(kShot / 2.0f, kShot / 2.0f);
    return sprite;
}

/// A part of the sprite's picture, in shares of its size.
Rect part(const Sprite* sprite, float x, float y, float w, float h) {
    // The size of the picture, not of the page it may lie on. For the 40 x 30 marker the shares
    // 0.1, 0.15, 0.6, 0.7 give (4, 4.5, 24, 21), which cuts through the green block.
    const Size size = sprite->getTexture()->getContentSize();
    return Rect(size.width * x, size.height * y, size.width * w, size.height * h);
}

const Look kLooks[] = {
    {"plain", [](const std::string& p) { return onGround(centred(p)); }},
    {"mirrored",
     [](const std::string& p) {
         Sprite* s = centred(p);
         s->setFlippedX(true);
         s->setFlippedY(true);
         return onGround(s);
     }},
    {"turned and scaled",
     [](const std::string& p) {
         Sprite* s = centred(p);
         s->setRotation(33);
         s->setScale(1.7f, 1.3f);
         return onGround(s);
     }},
    {"in part",
     [](const std::string& p) {
         Sprite* s = centred(p);
         s->setTextureRect(part(s, 0.1f, 0.15f, 0.6f, 0.7f));
         return onGround(s);
     }},
    {"faded and tinted",
     [](const std::string& p) {
         Sprite* s = centred(p);
         s->setOpacity(128);
         s->setColor(Color3B(200, 120, 255));
         return onGround(s);
     }},
    {"frame copy",
     [](const std::string& p) {
         // This sprite is never drawn; it only supplies a frame, which must carry the cut part
         // over to the copy wherever the pixels are stored.
         Sprite* source = centred(p);
         source->setTextureRect(part(source, 0.05f, 0.0f, 0.8f, 0.9f));
         Sprite* copy = Sprite::createWithSpriteFrame(source->getSpriteFrame());
         copy->setPosition(30, 60);
         return onGround(copy);
     }},
    {"bite mask",
     [](const std::string& p) {
         // As the meal is eaten: the picture's visible pixels cut a hole into the food.
         ClippingNode* clipper = ClippingNode::create(centred(p));
         // 0.05 of 255 is about 13, so the marker's see-through block (alpha 160) and the dot
         // (200) cut the hole, while transparent pixels (0) do not.
         clipper->setAlphaThreshold(0.05f);
         clipper->setInverted(true);
         // Covers the whole ground, so grey shows only through the hole.
         clipper->addChild(ColorLayer::create(Color4B(250, 200, 40, 255), kShot, kShot));
         return onGround(clipper);
     }},
};

TEST_F(AtlasPictureTest, APictureFromTheAtlasHasTheSizeAnchorAndBoxOfItsFile) {
    for (const char* picture : kPictures) {
        SCOPED_TRACE(picture);
        Sprite* fromFile[1];
        Sprite* fromAtlas[1];
        for (bool on : {false, true}) {
            useAtlases(on);
            Sprite* sprite = Sprite::create(picture);
            sprite->setAnchorPoint(Vec2(0.25f, 0.75f));
            sprite->setPosition(31, 17);
            sprite->setScale(1.5f);
            // Held until the comparisons below: the sprite from the file has to outlive the second
            // `useAtlases`, which empties the cache.
            sprite->retain();
            (on ? fromAtlas : fromFile)[0] = sprite;
            // Proves that the switch took effect; otherwise both sprites could come from the file
            // and the rest would pass for nothing.
            EXPECT_EQ(sprite->getTexture()->getAtlasPage() != nullptr, on);
        }
        Sprite* a = fromAtlas[0];
        Sprite* f = fromFile[0];
        EXPECT_EQ(a->getContentSize(), f->getContentSize());
        EXPECT_EQ(a->getTextureRect(), f->getTextureRect());
        EXPECT_EQ(a->getBoundingBox(), f->getBoundingBox());
        EXPECT_EQ(a->getTexture()->getPixelsWide(), f->getTexture()->getPixelsWide());
        EXPECT_EQ(a->getTexture()->getPixelsHigh(), f->getTexture()->getPixelsHigh());
        EXPECT_EQ(a->getTexture()->isOpaque(), f->getTexture()->isOpaque());
        EXPECT_EQ(a->getTexture()->getPath(), f->getTexture()->getPath());
        EXPECT_EQ(a->getSpriteFrame()->getRect(), f->getSpriteFrame()->getRect());
        a->release();
        f->release();
    }
}

TEST_F(AtlasPictureTest, APictureFromTheAtlasDrawsThePixelsOfItsFile) {
    for (const char* picture : kPictures) {
        for (const Look& look : kLooks) {
            SCOPED_TRACE(std::string(picture) + ", " + look.name);
            useAtlases(false);
            const Image fromFile = render(look.make(picture), kShot, kShot);
            useAtlases(true);
            const Image fromAtlas = render(look.make(picture), kShot, kShot);
            // The largest difference between two values at the same place in the two renderings;
            // up to 3 is let through.
            int worst = 0;
            for (size_t i = 0; i < fromFile.getPixels().size(); ++i)
                worst =
                    std::max(worst, std::abs(fromFile.getPixels()[i] - fromAtlas.getPixels()[i]));
            EXPECT_LE(worst, 3);
        }
    }
}

TEST_F(AtlasPictureTest, PicturesOfOnePageShareADrawCall) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "atlas" : "files");
        useAtlases(on);
        Node* root = Node::create();
        for (int i = 0; i < 6; ++i) {
            // The pictures come in the order marker, solid, dot, twice, 14 apart, so neighbours
            // overlap: the solid at 24 reaches right to 36 and the next marker, at 52, reaches
            // left to 32. Quads of separate textures therefore cannot join an earlier batch past
            // each other, which makes six calls from files and one from the shared page.
            Sprite* sprite = centred(kPictures[i % 3]);
            sprite->setPositionX(10.0f + 14 * i);
            root->addChild(sprite);
        }
        Renderer* renderer = Renderer::getInstance();
        // The counter is read before and after, as it may already hold earlier draws.
        const unsigned before = renderer->getCurrentStats().drawCalls;
        render(root, kShot, kShot);
        EXPECT_EQ(renderer->getCurrentStats().drawCalls - before, on ? 1u : 6u);
    }
}

TEST_F(AtlasPictureTest, OtherPicturesAndABrokenAtlasLoadFromTheirFiles) {
    writePicture("loose.png", 8, 8, Color4B(1, 2, 3, 255));
    // For a `folder` of /tmp/run/ this is /tmp/run/../run-w/, a path that begins with the text of
    // the asset root but leads out of it. The file copied there has the same relative name as a
    // packed picture.
    const std::string elsewhere =
        folder + "../" + std::filesystem::path(folder).parent_path().filename().string() + "-w/";
    std::filesystem::create_directories(elsewhere + "pics");
    std::filesystem::copy_file(folder + kPictures[0], elsewhere + kPictures[0]);
    useAtlases(true);
    TextureCache* cache = TextureCache::getInstance();
    EXPECT_EQ(cache->addImage("loose.png")->getAtlasPage(), nullptr) << "not in the atlas";
    EXPECT_EQ(cache->addImage(elsewhere + kPictures[0])->getAtlasPage(), nullptr)
        << "outside the asset root";
    EXPECT_NE(cache->addImage(folder + kPictures[0])->getAtlasPage(), nullptr)
        << "the full path of an asset";
    // It lies beside `folder`, not in it, so the test removes it itself.
    std::filesystem::remove_all(elsewhere);

    struct Broken {
        const char* why;
        std::string index;
        const char* logged;
    };
    const Broken cases[] = {
        {"malformed", "yolkfield atlas 1\nnonsense\n", "atlas index"},
        {"page gone",
         "yolkfield atlas 1\npage\tatlas/gone.png\t64\t64\n"
         "frame\tpics/dot.png\t0\t0\t0\t4\t4\t3\t3\t10\t10\t0\n",
         "atlas/gone.png"},
        // A page picture that is not the one the index was made with: its frames would cut
        // the wrong pixels (red blocks where the page is smaller).
        {"page of another size",
         "yolkfield atlas 1\npage\tatlas/small.png\t64\t64\n"
         "frame\tpics/dot.png\t0\t0\t0\t4\t4\t3\t3\t10\t10\t0\n",
         "atlas page atlas/small.png is 32 x 32, its index says 64 x 64"},
    };
    // Really 32 x 32, against the 64 x 64 of the last case's index. Red, so a dot cut from it
    // would stand out from the white one in the file.
    writePicture("atlas/small.png", 32, 32, Color4B(255, 0, 0, 255));
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.why);
        writeIndex(c.index);
        logLines.clear();
        // The second pass loads the picture anew, yet one log line is expected for both: a broken
        // atlas is reported once, not at each load.
        for (int twice = 0; twice < 2; ++twice) {
            Sprite* sprite = Sprite::create(kPictures[2]);
            ASSERT_NE(sprite->getTexture(), nullptr);
            EXPECT_EQ(sprite->getTexture()->getAtlasPage(), nullptr);
            // The full size from the file, not the 4 x 4 block that is all an atlas would store.
            EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
            // Otherwise the second pass would get the cached texture and never come back to the
            // broken atlas.
            cache->removeTextureForKey(kPictures[2]);
        }
        // Must hold before logLines[0] is read.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
    }
}

}  // namespace
