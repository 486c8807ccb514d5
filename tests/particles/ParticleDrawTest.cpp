/*
 * Steps a scene through the real renderer and checks particles by the pixels they leave in the
 * window and by the frame's draw statistics. A test fills a config with burst(), hangs the system
 * under a parent node and hands that parent to show(), which runs the scene and returns the image.
 * Motionless, long-lived particles keep the sampled points predictable after a frame or two.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

/// Standing particles of one colour, all on the emitter, 40 units wide.
ParticleConfig burst(float red, int count) {
    ParticleConfig c;
    c.maxParticles = count;
    // At 1/60 s a frame this asks for about 16 births in the first frame, so a small `count` is
    // reached at once and one frame is enough to draw them all.
    c.emissionRate = 1000;
    c.life = {10, 0};
    c.speed = {0, 0};
    c.startSize = {40, 0};
    c.startColor = {red, 0, 0, 1};
    c.endColor = {red, 0, 0, 1};
    return c;
}

class ParticleDrawTest : public GlTest {
protected:
    /// Runs a scene holding `parent` for `frames` frames and returns the window's pixels.
    Image show(Node* parent, int frames = 1) {
        // Only a parent without a parent of its own gets a new scene; a second call with the same
        // node steps the running scene on, so its particles survive between the two images.
        if (!parent->getParent()) {
            Scene* scene = Scene::create();
            scene->addChild(parent);
            Director::getInstance()->runWithScene(scene);
        }
        Director::getInstance()->stepFrames(frames);
        return Renderer::getInstance()->readWindowPixels();
    }
};

TEST_F(ParticleDrawTest, BurstDrawsItsColourWithTheDefaultDotOrAPicture) {
    const struct {
        const char* name;
        // The point lies 17 units from the centre on both axes: within the square's half width of
        // 20, but about 24 units away diagonally, beyond the dot's radius of 20.
        bool picture;
        Vec2 edgePoint;  // inside a square picture, outside the round dot
    } cases[] = {{"soft dot", false, {117, 117}}, {"square picture", true, {117, 117}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Director::getInstance()->reset();
        ParticleConfig config = burst(1, 3);
        if (c.picture) {
            writePicture("square.png", 8, 8, Color4B(255, 255, 255, 255));
            config.texture = "square.png";
        }
        Node* parent = Node::create();
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        system->setPosition(100, 100);
        parent->addChild(system);
        const Image frame = show(parent);
        EXPECT_TRUE(colorNear(pixelAt(frame, 100, 100), Color4B(255, 0, 0, 255), 12));
        // 40 units from the centre is twice the half width, so the background must show here.
        EXPECT_TRUE(colorNear(pixelAt(frame, 140, 100), Color4B(0, 0, 0, 255)));
        const Color4B edge = pixelAt(frame, c.edgePoint.x, c.edgePoint.y);
        if (c.picture) {
            EXPECT_TRUE(colorNear(edge, Color4B(255, 0, 0, 255)));
        } else {
            EXPECT_LT(edge.r, 60);
        }
        // All particles of one system go out in one draw call.
        EXPECT_EQ(Renderer::getInstance()->getLastFrameStats().drawCalls, 1u);
        // One quad per particle: burst() was asked for 3.
        EXPECT_EQ(Renderer::getInstance()->getLastFrameStats().quads, 3u);
    }
}

TEST_F(ParticleDrawTest, AdditiveParticlesAddUpWhereNormalOnesCoverEachOther) {
    const struct {
        bool additive;
        // One particle gives 0.4 * 255 = 102. Two opaque ones on the same spot still show 102 when
        // blended normally, and 2 * 102 = 204 when added.
        unsigned char red;
    } cases[] = {{false, 102}, {true, 204}};
    for (const auto& c : cases) {
        Director::getInstance()->reset();
        ParticleConfig config = burst(0.4f, 2);
        config.texture = "square.png";
        writePicture("square.png", 8, 8, Color4B(255, 255, 255, 255));
        config.additive = c.additive;
        Node* parent = Node::create();
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        system->setPosition(100, 100);
        parent->addChild(system);
        EXPECT_TRUE(colorNear(pixelAt(show(parent), 100, 100), Color4B(c.red, 0, 0, 255), 4))
            << (c.additive ? "additive" : "normal");
    }
}

TEST_F(ParticleDrawTest, ParticlesFollowTheParentButNotTheEmitter) {
    writePicture("square.png", 8, 8, Color4B(255, 255, 255, 255));
    // With a limit of one and a life of 10 s, no second particle can be born at the emitter's new
    // place and blur the result.
    ParticleConfig config = burst(1, 1);
    config.texture = "square.png";
    config.startSize = {20, 0};
    config.endSize = {20, 0};
    Node* parent = Node::create();
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->setPosition(100, 100);
    parent->addChild(system);
    show(parent);

    system->setPosition(300, 100);  // the particle stays at 100
    parent->setPosition(0, 200);    // and rides with the parent to (100, 300)
    const Image frame = show(parent);
    EXPECT_TRUE(colorNear(pixelAt(frame, 100, 300), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(frame, 100, 100), Color4B(0, 0, 0, 255)));
    // Where the moved emitter now stands, (300, 100) plus the parent's (0, 200), nothing may be
    // drawn.
    EXPECT_TRUE(colorNear(pixelAt(frame, 300, 300), Color4B(0, 0, 0, 255)));
}

}  // namespace
