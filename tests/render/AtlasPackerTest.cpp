/*
 * Packs small drawn pictures into atlas pages and checks the pages and their index against the
 * pictures they came from. A test adds pictures under a group and a name, calls `pack` to get the
 * pages and fill an AtlasIndex, then compares index and pages or looks names up for their page,
 * rectangle and trim offset. The tests share no state, only the helpers that draw pictures and
 * compare rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AtlasPacker.h"

using namespace engine;

namespace {

/// A w x h picture, transparent but for a block of `colour` at (x, y) of bw x bh.
Image blockPicture(int w, int h, int x, int y, int bw, int bh, const Color4B& colour) {
    Image image(w, h);
    image.fillRect(x, y, bw, bh, colour);
    return image;
}

// Strict comparisons, so rectangles that only touch do not overlap: one ending at x = 54 and one
// starting there may lie side by side.
bool overlap(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

struct Named {
    std::string group, name;
    Image image;
};

// Fourteen pictures. The group goes by i % 3 and the folder by i % 2, so both folders hold
// pictures of both groups. The alphas of the twelve blocks run from 128 to 139, which leaves
// p/solid.png the one opaque picture.
std::vector<Named> somePictures() {
    std::vector<Named> pictures;
    for (int i = 0; i < 12; ++i) {
        const uint8_t v = static_cast<uint8_t>(20 * i);
        pictures.push_back({i % 3 == 0 ? "ui" : "step",
                            (i % 2 ? "q/" : "p/") + std::to_string(i) + ".png",
                            blockPicture(30 + 7 * i, 90 - 5 * i, i, 2 * i, 20 + i, 30,
                                         Color4B(v, 255 - v, 100, 128 + i))});
    }
    pictures.push_back(
        {"step", "p/solid.png", blockPicture(50, 40, 0, 0, 50, 40, Color4B(9, 9, 9, 255))});
    pictures.push_back({"step", "p/clear.png", Image(16, 16)});
    return pictures;
}

TEST(AtlasPackerTest, TheSamePicturesGiveTheSamePagesInAnyOrder) {
    std::vector<Named> pictures = somePictures();
    AtlasPacker forward, backward;
    for (const Named& p : pictures) forward.add(p.group, p.name, p.image);
    for (auto p = pictures.rbegin(); p != pictures.rend(); ++p)
        backward.add(p->group, p->name, p->image);
    AtlasIndex a, b;
    const std::vector<Image> pagesA = forward.pack("atlas/", &a);
    const std::vector<Image> pagesB = backward.pack("atlas/", &b);
    EXPECT_EQ(a.write(), b.write());
    ASSERT_EQ(pagesA.size(), pagesB.size());
    for (size_t i = 0; i < pagesA.size(); ++i)
        EXPECT_EQ(pagesA[i].getPixels(), pagesB[i].getPixels());
}

TEST(AtlasPackerTest, EveryPictureIsStoredWholeApartFromItsNeighbours) {
    // A small page side forces a group onto several pages.
    AtlasPacker packer(AtlasPacker::Options{64, 2});
    const std::vector<Named> pictures = somePictures();
    // Some are far wider than the 64 pixel page, up to 107, and are accepted because only the part
    // round their block is stored.
    for (const Named& p : pictures) ASSERT_TRUE(packer.add(p.group, p.name, p.image));
    // A side of 64 less a gutter of 2 at each end leaves 60, so 61 is one too wide; a solid block
    // has nothing to trim.
    EXPECT_FALSE(
        packer.add("ui", "big.png", blockPicture(61, 10, 0, 0, 61, 10, Color4B(1, 1, 1, 255))))
        << "wider than a page holds";
    AtlasIndex index;
    const std::vector<Image> pages = packer.pack("atlas/", &index);
    ASSERT_EQ(pages.size(), index.getPageCount());
    // There are two groups and a page holds one group only (its path is checked below), so a third
    // page means that a group overflowed.
    EXPECT_GT(pages.size(), 2u);
    EXPECT_EQ(index.getFrameCount(), pictures.size());

    std::vector<std::pair<int, Rect>> taken;
    for (const Named& p : pictures) {
        SCOPED_TRACE(p.name);
        const AtlasFrame* frame = index.find(p.name);
        ASSERT_NE(frame, nullptr);
        const Image& page = pages.at(frame->page);
        EXPECT_EQ(index.getPagePath(frame->page).rfind("atlas/" + p.group + "-", 0), 0u);
        EXPECT_EQ(frame->originalSize, Size(p.image.getWidth(), p.image.getHeight()));
        EXPECT_EQ(frame->opaque, p.name == "p/solid.png");
        const int fx = int(frame->rect.origin.x), fy = int(frame->rect.origin.y);
        const int tx = int(frame->trimOffset.x), ty = int(frame->trimOffset.y);
        const int w = int(frame->rect.size.width), h = int(frame->rect.size.height);
        // The gutter lies inside the page.
        EXPECT_GE(fx, 2);
        EXPECT_GE(fy, 2);
        EXPECT_LE(fx + w + 2, page.getWidth());
        EXPECT_LE(fy + h + 2, page.getHeight());
        // Every picture pixel is either stored or transparent; a trimmed side keeps a
        // transparent pixel, so filtering there fades as it does in the file.
        for (int y = 0; y < p.image.getHeight(); ++y) {
            for (int x = 0; x < p.image.getWidth(); ++x) {
                const bool stored = x >= tx && x < tx + w && y >= ty && y < ty + h;
                if (stored)
                    ASSERT_EQ(page.getPixel(fx + x - tx, fy + y - ty), p.image.getPixel(x, y));
                else
                    ASSERT_EQ(p.image.getPixel(x, y).a, 0);
            }
        }
        if (tx > 0) {
            EXPECT_EQ(p.image.getPixel(tx, ty + h / 2).a, 0);
        }
        // The gutter repeats the edge.
        EXPECT_EQ(page.getPixel(fx - 1, fy), page.getPixel(fx, fy));
        // Columns fx + w and fx + w + 1 are the right gutter; the outer one must still carry the
        // colour of the last stored column, fx + w - 1.
        EXPECT_EQ(page.getPixel(fx + w + 1, fy + h - 1), page.getPixel(fx + w - 1, fy + h - 1));
        const Rect withGutter(fx - 2, fy - 2, w + 4, h + 4);
        // Compared with the earlier pictures only, so each pair on a page is tested once.
        for (const auto& [otherPage, other] : taken)
            if (otherPage == frame->page) {
                EXPECT_FALSE(overlap(withGutter, other));
            }
        taken.push_back({frame->page, withGutter});
    }
}

TEST(AtlasPackerTest, AFolderSharesOnePageWhereItFitsOne) {
    // Under the wide picture two of the three small ones fit: picture by picture, the third
    // would go to a second page and a screen drawing the three would change pages.
    AtlasPacker packer(AtlasPacker::Options{64, 2});
    const Color4B solid(200, 100, 50, 255);
    ASSERT_TRUE(packer.add("step", "wide/0.png", blockPicture(56, 30, 0, 0, 56, 30, solid)));
    for (const char* name : {"small/0.png", "small/1.png", "small/2.png"})
        ASSERT_TRUE(packer.add("step", name, blockPicture(24, 20, 0, 0, 24, 20, solid)));
    AtlasIndex index;
    // With gutters the wide picture takes 60 x 34 and leaves 30 rows, room for one row of two
    // small ones at 28 x 24 each. Packing picture by picture would also give two pages, so this
    // count cannot tell the difference; the page comparison below does.
    EXPECT_EQ(packer.pack("atlas/", &index).size(), 2u);
    const AtlasFrame* first = index.find("small/0.png");
    ASSERT_NE(first, nullptr);
    for (const char* name : {"small/1.png", "small/2.png"}) {
        ASSERT_NE(index.find(name), nullptr) << name;
        EXPECT_EQ(index.find(name)->page, first->page) << name;
    }
}

}  // namespace
