// Frame animations show each picture in turn on a sprite, and only on a sprite.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/FrameAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Writes three small PNG files for each test and removes them afterwards.
class FrameAnimationTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // pictures.
        const std::string dir =
            std::string(TEST_BINARY_DIR) + "/frame-animation-" + std::to_string(getpid());
        mkdir(dir.c_str(), 0755);
        for (int i = 0; i < 3; ++i) {
            // The widths are 4, 5 and 6, so the size of a sprite tells which picture it shows.
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormat(0, 4 + i, 4, 32, SDL_PIXELFORMAT_RGBA32);
            files.push_back(dir + "/frame" + std::to_string(i) + ".png");
            IMG_SavePNG(surface, files.back().c_str());
            SDL_FreeSurface(surface);
        }
    }
    void TearDown() override {
        for (const std::string& file : files) std::remove(file.c_str());
        CoreTest::TearDown();
    }

    std::vector<std::string> files;
};

// Three pictures of 0.1 s shown twice make 0.6 s, which is 36 game frames.
TEST_F(FrameAnimationTest, ShowsEachPictureForItsDelayAndKeepsTheLast) {
    Sprite* sprite = Sprite::create(files[0]);
    scene->addChild(sprite);
    FrameAnimation* animation = FrameAnimation::create(files, 0.1f, 2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
    sprite->runAction(animation);
    // Frame n of the game shows picture floor(n / 6) % 3 (six game frames a picture).
    const struct {
        // Frame 17 gives floor(17 / 6) = 2, and frame 18 gives 3 % 3 = 0, the start of the second
        // round. From frame 36 on the formula no longer holds: the animation is over and the last
        // picture stays.
        int frame;
        size_t picture;
    } probes[] = {{1, 0}, {5, 0}, {6, 1}, {17, 2}, {18, 0}, {35, 2}, {36, 2}, {60, 2}};
    int frame = 0;
    for (const auto& probe : probes) {
        // The probes hold absolute frame numbers while step() advances by a count, so only the
        // difference is stepped; the probes must therefore be in ascending order.
        step(probe.frame - frame);
        frame = probe.frame;
        ASSERT_NE(sprite->getTexture(), nullptr);
        EXPECT_NE(sprite->getTexture()->getPath().find(files[probe.picture]), std::string::npos)
            << "frame " << frame;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // The third picture is 6 wide, so the sprite took its size from the picture and not only its
    // texture.
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
}

TEST_F(FrameAnimationTest, APlainNodeIsLeftAloneWithOneLogLine) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(FrameAnimation::create(files, 0.1f));
    // Thirty frames outlast one round of 18, so a message repeated on every frame would show in
    // the count.
    step(30);
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
