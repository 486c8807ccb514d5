// A sprite fills only its picture's outline, the polygon around the pixels that show: the
// outline holds every such pixel with the margin filtering reads, and the screen ends the same
// as when the whole rectangle is filled, for made-up pictures and for every picture of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Files.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

/// Texture coordinates interpolated from the outline's corners instead of the rectangle's
/// round a little differently; a pixel missed at the edge would differ by far more.
constexpr int kRounding = 2;
// No saving in area can reach infinity, so this threshold makes the renderer fill the whole
// rectangle.
constexpr float kNever = std::numeric_limits<float>::infinity();

// Alpha falls off over one pixel at the rim: a pixel whose centre lies exactly on the radius gets
// cover 0.5 and alpha 127, and half a pixel further out it gets nothing. The soft rim gives faint
// pixels that the outline must still hold.
Image disc(int side, float cx, float cy, float radius) {
    Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0)
                image.setPixel(x, y, Color4B(230, 120, 40, static_cast<uint8_t>(cover * 255)));
        }
    return image;
}

// One pixel wide and rising from the lower left to the upper right: side 40 runs from (4, 35) to
// (35, 4). A good outline has to cut away both of the other corners.
Image line(int side) {
    Image image(side, side);
    for (int i = 4; i < side - 4; ++i) image.setPixel(i, side - 1 - i, Color4B(20, 90, 200, 200));
    return image;
}

// The speck touches two edges of the picture, so its margin can grow on the other two sides only.
// Its alpha of 40 still counts as showing.
Image corner(int side) {
    Image image(side, side);
    image.fillRect(0, 0, 3, 3, Color4B(255, 255, 255, 40));
    return image;
}

Image solid(int side) {
    Image image(side, side);
    image.fillRect(0, 0, side, side, Color4B(40, 160, 60, 255));
    return image;
}

struct Picture {
    const char* name;
    Image image;
    bool outlined;  // smaller than its rectangle by enough to be used
};

// The second disc reaches x = 40 + 20 = 60 in a picture 48 wide, so the right edge cuts it off.
// The last two have no outline to offer: one shows everywhere, the other nowhere.
std::vector<Picture> pictures() {
    return {
        {"disc", disc(64, 32, 32, 30), true},
        {"disc-on-the-right-edge", disc(48, 40, 24, 20), true},
        {"diagonal-line", line(40), true},
        {"corner-speck", corner(32), true},
        {"solid", solid(24), false},
        {"empty", Image(16, 16), false},
    };
}

/// Inside the convex polygon, or on its edge.
bool inside(const std::vector<Vec2>& polygon, const Vec2& p) {
    // The first clear cross product fixes which side counts as inside, so the corners may run
    // either way round. An empty polygon would hold every point, which is why the caller skips
    // empty outlines first.
    float sign = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point this close to an edge's line is on neither side of it, so rounding cannot reject
        // it; the other edges still decide.
        if (std::fabs(cross) < 1e-3f) continue;
        if (sign == 0) sign = cross;
        if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}

// Shoelace formula. A 2 x 1 rectangle from the origin sums to 0 + 2 + 2 + 0 = 4 and gives 2; the
// absolute value drops the sign that the winding order brings.
float area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

/// The most any channel differs between two images of one size.
int largestDifference(const Image& a, const Image& b) {
    int worst = 0;
    // The bytes are widened to int before the subtraction, so a negative difference does not wrap.
    // The length comes from `a` alone, so `b` must hold at least as many bytes.
    for (size_t i = 0; i < a.getPixels().size(); ++i)
        worst = std::max(worst, std::abs(a.getPixels()[i] - b.getPixels()[i]));
    return worst;
}

class OutlineTest : public GlTest {
protected:
    // Renderer and cache are shared by the whole process, so settings left changed here would
    // reach the tests that follow.
    void TearDown() override {
        Renderer::getInstance()->setOutlineMinSavedArea(Renderer::kDefaultOutlineMinSavedArea);
        TextureCache::getInstance()->setAtlasesEnabled(true);
        GlTest::TearDown();
    }

    /// `build`'s scene drawn into a w x h image with every outline, or none.
    Image draw(const std::function<Node*()>& build, int w, int h, bool outlines) {
        // Zero asks for no least saving, so each outline found is used. The threshold is set
        // before the scene is built and drawn, and each call builds a scene of its own.
        Renderer::getInstance()->setOutlineMinSavedArea(outlines ? 0 : kNever);
        return render(build(), w, h);
    }

    /// The pictures written as files, and packed into an atlas of the folder.
    void writePictures(const std::vector<Picture>& all) {
        std::filesystem::create_directories(folder + "pics");
        std::filesystem::create_directories(folder + "atlas");
        AtlasPacker packer;
        for (const Picture& picture : all) {
            // The file and the atlas entry share one name, so a sprite asks for the same picture
            // whether atlases are on or off.
            const std::string name = std::string("pics/") + picture.name + ".png";
            writePicture(name, picture.image);
            packer.add("pics", name, picture.image);
        }
        AtlasIndex index;
        // Packing also fills the index, so the page paths can be asked for only after this call.
        const std::vector<Image> pages = packer.pack("atlas/", &index);
        for (size_t p = 0; p < pages.size(); ++p)
            writePicture(index.getPagePath(static_cast<int>(p)), pages[p]);
        Files::getInstance()->writeFileAtomically(folder + AtlasIndex::kFileName, index.write());
    }
};

TEST_F(OutlineTest, HoldsEveryPixelThatShowsWithTheMarginFilteringReads) {
    for (const Picture& picture : pictures()) {
        SCOPED_TRACE(picture.name);
        Texture* texture = Texture::createWithImage(picture.image);
        // A picture may give no texture at all, but only one that was not expected to have an
        // outline.
        if (!texture) {
            EXPECT_FALSE(picture.outlined);
            continue;
        }
        const std::vector<Vec2>& outline = texture->getOutline();
        ASSERT_EQ(!outline.empty(), picture.outlined);
        if (outline.empty()) continue;
        EXPECT_LE(outline.size(), 8u);
        const int w = picture.image.getWidth(), h = picture.image.getHeight();
        // An outline has to save at least a tenth of the rectangle: for the 64 x 64 disc it may
        // cover at most 3686 of 4096.
        EXPECT_LE(area(outline), 0.9f * w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (picture.image.getPixel(x, y).a == 0) continue;
                // The pixel's square grown by one pixel, as far as the picture goes.
                const float x0 = std::max(x - 1, 0), x1 = std::min(x + 2, w);
                const float y0 = std::max(y - 1, 0), y1 = std::min(y + 2, h);
                // The outline is convex, so holding the four corners means holding the whole
                // square. At x = 31 in a picture 32 wide the square runs from 30 to 32, since the
                // picture ends there.
                for (const Vec2& p : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1), Vec2(x1, y1)})
                    ASSERT_TRUE(inside(outline, p)) << "pixel " << x << ", " << y;
            }
    }
}

TEST_F(OutlineTest, DrawsTheSamePixelsAsTheWholeRectangle) {
    const std::vector<Picture> all = pictures();
    writePictures(all);
    struct Look {
        const char* name;
        std::function<void(Sprite*)> apply;
    };
    const Look looks[] = {
        {"plain", [](Sprite*) {}},
        {"turned and smaller",
         [](Sprite* s) {
             s->setRotation(30);
             s->setScale(0.75f);
         }},
        {"larger", [](Sprite* s) { s->setScale(2.5f); }},
        {"mirrored",
         [](Sprite* s) {
             s->setFlippedX(true);
             s->setFlippedY(true);
             s->setRotation(-65);
         }},
        {"tinted and faded",
         [](Sprite* s) {
             s->setColor(Color3B(255, 100, 100));
             s->setOpacity(120);
         }},
        {"in part",
         [](Sprite* s) {
             // Starts 4 in and 6 down and stops 6 short of the far edges, so the outline of the
             // whole picture no longer fits the part shown. The smallest picture, 16 x 16, still
             // leaves 6 x 4.
             s->setTextureRect(
                 Rect(4, 6, s->getContentSize().width - 10, s->getContentSize().height - 12));
         }},
    };
    // Room for the largest case: the 64-pixel disc at scale 2.5 is 160 wide.
    constexpr int kSide = 180;
    for (const bool atlases : {true, false}) {
        for (const Picture& picture : all) {
            for (const Look& look : looks) {
                SCOPED_TRACE(std::string(picture.name) + ", " + look.name +
                             (atlases ? ", from the atlas" : ", own file"));
                auto build = [&] {
                    Node* root = ColorLayer::create(Color4B(90, 90, 90, 255), kSide, kSide);
                    Sprite* sprite = Sprite::create(std::string("pics/") + picture.name + ".png");
                    // The fractions keep the sprite off the pixel grid, so filtering mixes
                    // neighbouring pixels and an outline without its margin would show.
                    sprite->setPosition(kSide / 2.0f + 0.3f, kSide / 2.0f - 0.2f);
                    look.apply(sprite);
                    root->addChild(sprite);
                    return root;
                };
                // Emptied before the switch, so that the next sprite loads its picture under the
                // new setting and not from what the last round left.
                TextureCache::getInstance()->removeAllTextures();
                TextureCache::getInstance()->setAtlasesEnabled(atlases);
                const Image outlined = draw(build, kSide, kSide, true);
                const Image whole = draw(build, kSide, kSide, false);
                EXPECT_LE(largestDifference(outlined, whole), kRounding);
            }
        }
    }
}

TEST_F(OutlineTest, EveryPictureOfTheGameDrawsTheSameWithItsOutline) {
    const char* resources = std::getenv("YOLKFIELD_RESOURCES");
    ASSERT_TRUE(resources && *resources) << "no built assets";
    Files::getInstance()->setAssetRoot(resources);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
        const std::string path = entry.path().string();
        // Atlas pages are left out, as they are not pictures of their own. The name is the path
        // after the root and one slash, so the root must come without a trailing slash.
        if (entry.path().extension() == ".png" && path.find("/atlas/") == std::string::npos)
            names.push_back(path.substr(std::string(resources).size() + 1));
    }
    // Directory order is not fixed; sorting puts the same pictures on the same sheet in each run.
    std::sort(names.begin(), names.end());
    ASSERT_GT(names.size(), 100u);
    // Sheets of cells, each picture turned and shrunk into its cell as a screen might show it.
    constexpr int kCell = 96, kColumns = 10, kRows = 8, kPerSheet = kColumns * kRows;
    int outlined = 0;
    for (size_t first = 0; first < names.size(); first += kPerSheet) {
        auto build = [&] {
            Node* root =
                ColorLayer::create(Color4B(90, 90, 90, 255), kCell * kColumns, kCell * kRows);
            for (size_t i = first; i < std::min(names.size(), first + kPerSheet); ++i) {
                Sprite* sprite = Sprite::create(names[i]);
                const int cell = static_cast<int>(i - first);
                // Cell 23 is column 3, row 2, with its centre at (336, 240). The row relies on
                // integer division.
                sprite->setPosition((cell % kColumns + 0.5f) * kCell,
                                    (cell / kColumns + 0.5f) * kCell);
                const Size size = sprite->getContentSize();
                // The longer side becomes 86.4 pixels, so small pictures grow and large ones
                // shrink. The 1 keeps a picture without size from dividing by zero.
                sprite->setScale(0.9f * kCell / std::max({size.width, size.height, 1.0f}));
                sprite->setRotation(float(i % 7) * 13);
                root->addChild(sprite);
            }
            return root;
        };
        const Image outlinedSheet = draw(build, kCell * kColumns, kCell * kRows, true);
        const Image wholeSheet = draw(build, kCell * kColumns, kCell * kRows, false);
        EXPECT_LE(largestDifference(outlinedSheet, wholeSheet), kRounding)
            << "sheet from " << names[first];
    }
    for (const std::string& name : names) {
        Texture* texture = TextureCache::getInstance()->addImage(name);
        // Adds one for a texture with an outline; a picture that failed to load counts as having
        // none.
        outlined += texture && !texture->getOutline().empty();
    }
    // Most of the game's pictures are round foods and tools on transparent ground.
    EXPECT_GT(outlined, static_cast<int>(names.size()) / 2);
}

}  // namespace
