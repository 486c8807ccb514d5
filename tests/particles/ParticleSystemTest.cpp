/*
 * Steps ParticleSystem through a scene frame by frame and checks when particles are born, how they
 * move and when they and their system go away. Most tests adjust the config from still(), attach a
 * system with add(), and then call step(), which advances 60 frames to the second. Position,
 * rotation, scale and the random seed have to be set before the step that gives birth, because a
 * particle takes them up at that moment. Cases that share a test empty the parent first, so that
 * only one system is counted.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;

namespace {

/// Particles that stand still where they are born, one per frame, living 10 s.
ParticleConfig still() {
    ParticleConfig c;
    c.duration = ParticleConfig::kEndless;
    // Well above what can be alive: 60 births a second times 10 s of life is 600, so the cap plays
    // no part unless a test lowers it.
    c.maxParticles = 1000;
    c.emissionRate = 60;
    c.life = {10, 0};
    // The angle keeps its default of 90 degrees, straight up, so a test that sets only a speed
    // gets particles moving upwards.
    c.speed = {0, 0};
    return c;
}

/// A parent node in the running scene that receives the systems.
class ParticleSystemTest : public SceneTest {
protected:
    void SetUp() override {
        // Must come first, since it provides the scene the parent is added to.
        SceneTest::SetUp();
        parent = Node::create();
        scene->addChild(parent);
    }
    // The returned pointer is not retained, so use it only while the system stays under the
    // parent.
    ParticleSystem* add(const ParticleConfig& config) {
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        parent->addChild(system);
        return system;
    }
    Node* parent = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateForItsDuration) {
    ParticleConfig c = still();
    c.duration = 1;
    c.emissionRate = 30;
    ParticleSystem* system = add(c);
    // Half a second at 30 births a second gives 15; the next 30 frames complete both the 30 births
    // and the duration.
    step(30);
    EXPECT_EQ(system->getParticleCount(), 15u);
    EXPECT_TRUE(system->isActive());
    step(30);
    EXPECT_EQ(system->getParticleCount(), 30u);
    EXPECT_FALSE(system->isActive());
    // Emission has ended but each particle lives 10 s, so the count neither grows nor shrinks.
    step(60);
    EXPECT_EQ(system->getParticleCount(), 30u);

    // Births beyond the particles alive at once are dropped.
    c.emissionRate = 100;
    // A hundred births fall due within the second, and no particle dies in that time to free a
    // place, so the count stops at 10.
    c.maxParticles = 10;
    ParticleSystem* capped = add(c);
    step(60);
    EXPECT_EQ(capped->getParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, EndlessSystemKeepsEmitting) {
    ParticleConfig c = still();
    c.life = {0.5f, 0};
    c.emissionRate = 20;
    ParticleSystem* system = add(c);
    // Ten seconds is twenty lifetimes, long enough to settle at 20 births a second times 0.5 s, or
    // 10 alive. The bounds allow one either way for the frame in which births and deaths fall.
    step(600);
    EXPECT_TRUE(system->isActive());
    EXPECT_GE(system->getParticleCount(), 9u);
    EXPECT_LE(system->getParticleCount(), 11u);
}

TEST_F(ParticleSystemTest, LeavesItsParentAfterDurationAndLifeOnlyWhenToldTo) {
    ParticleConfig c = still();
    c.duration = 0.5f;
    c.life = {1, 0};
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "stays");
        parent->removeAllChildren();
        ParticleSystem* system = add(c);
        system->setAutoRemoveOnFinish(autoRemove);
        // The last birth comes at about 0.5 s and lives 1 s, so all is over near 1.5 s, or frame
        // 90. The two checks sit at frames 85 and 95, on either side of it.
        step(85);  // 1.42 s: the last particles still live
        ASSERT_EQ(parent->getChildrenCount(), 1u);
        EXPECT_FALSE(system->isActive());
        EXPECT_GT(system->getParticleCount(), 0u);
        step(10);  // 1.58 s
        EXPECT_EQ(parent->getChildrenCount(), autoRemove ? 0u : 1u);
        // With auto-remove the parent has let go of the system by now, so the pointer may be used
        // only in the other case.
        if (!autoRemove) {
            EXPECT_EQ(system->getParticleCount(), 0u);
            step(120);
            EXPECT_EQ(parent->getChildrenCount(), 1u);
        }
    }
}

TEST_F(ParticleSystemTest, MissingFileGivesAFinishedSystem) {
    ParticleSystem* system = ParticleSystem::create("particles/none.plist");
    // A missing file still yields a usable object, so callers can configure and add it without a
    // null check.
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("particles/none.plist"), std::string::npos);
    EXPECT_FALSE(system->isActive());
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // With nothing to emit and nothing alive, the first frame is enough for auto-remove to take it
    // away.
    step(1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    ParticleSystem* system = add(still());
    system->setPosition(100, 100);
    step(1);
    system->setPosition(200, 100);
    step(1);
    const std::vector<ParticleSystem::Particle>& particles = system->getParticles();
    ASSERT_EQ(particles.size(), 2u);
    // Particle positions are kept in the parent's space, not the emitter's, so moving the emitter
    // to 200 leaves the first particle at 100.
    EXPECT_EQ(particles[0].position, Vec2(100, 100));
    EXPECT_EQ(particles[1].position, Vec2(200, 100));
}

TEST_F(ParticleSystemTest, TurnAndScaleAimTheEffectButGravityKeepsTheParentsDown) {
    const struct {
        const char* name;
        float rotation, scale;
        Vec2 startVelocity;
        float size;
    } cases[] = {
        {"plain", 0, 1, {0, 100}, 16},
        {"turned a quarter clockwise", 90, 1, {100, 0}, 16},
        {"turned a half", 180, 1, {0, -100}, 16},
        {"scaled twice", 0, 2, {0, 200}, 32},
    };
    ParticleConfig c = still();
    c.speed = {100, 0};
    c.gravity = Vec2(0, -60);
    // A single particle makes the first entry the one to examine.
    c.maxParticles = 1;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        parent->removeAllChildren();
        ParticleSystem* system = add(c);
        system->setRotation(k.rotation);
        system->setScale(k.scale);
        step(1);
        ASSERT_EQ(system->getParticleCount(), 1u);
        const ParticleSystem::Particle& p = system->getParticles()[0];
        // Rotation and scale act on the launch velocity and scale on the size, but gravity is left
        // as given: -60 over one sixtieth of a second is -1 in each case. The quarter turn thus
        // ends at (100, -1) and the doubled one at (0, 199).
        const Vec2 expected = k.startVelocity + Vec2(0, -1);  // one frame of gravity
        EXPECT_NEAR(p.velocity.x, expected.x, 1e-3);
        EXPECT_NEAR(p.velocity.y, expected.y, 1e-3);
        EXPECT_FLOAT_EQ(p.size, k.size);
    }
}

TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationsActAroundTheBirthPoint) {
    // A particle leaving its birth point to the right, watched for 0.1 s (the first frame it
    // sits on the point, so five frames accelerate): radial pushes it on outwards, tangential
    // turns it counter-clockwise (upwards).
    const struct {
        float radial, tangential;
        // Five frames of 100 add 100 * 5 / 60, about 8.3; with -50 the speed drops by about 4.2 to
        // 95.8.
        Vec2 velocity;
    } cases[] = {{100, 0, {108.3f, 0}}, {-50, 0, {95.8f, 0}}, {0, 100, {100, 8.3f}}};
    ParticleConfig c = still();
    c.angle = {0, 0};
    c.speed = {100, 0};
    c.maxParticles = 1;
    for (const auto& k : cases) {
        parent->removeAllChildren();
        c.radialAccel = {k.radial, 0};
        c.tangentialAccel = {k.tangential, 0};
        ParticleSystem* system = add(c);
        step(6);
        const Vec2 v = system->getParticles().at(0).velocity;
        // The loose tolerance leaves room for the tangential case, where the direction of the push
        // shifts slightly as the particle climbs.
        EXPECT_NEAR(v.x, k.velocity.x, 0.5);
        EXPECT_NEAR(v.y, k.velocity.y, 0.5);
    }
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    ParticleConfig c = still();
    c.angle = {90, 180};
    c.speed = {100, 50};
    c.positionVariance = Vec2(20, 20);
    c.life = {1, 0.5f};
    auto run = [&](unsigned seed) {
        parent->removeAllChildren();
        // Has to come before add(), because a system's generator gets its seed from this sequence.
        ParticleSystem::setRandomSeed(seed);
        ParticleSystem* system = add(c);
        // Twenty frames give twenty births, and none is lost: the shortest life is 1 - 0.5 = 0.5
        // s, or 30 frames.
        step(20);
        std::vector<Vec2> positions;
        for (const auto& p : system->getParticles()) positions.push_back(p.position);
        return positions;
    };
    const std::vector<Vec2> first = run(7);
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

// C++ leaves the order in which function arguments are evaluated open, so drawing both offsets
// inside one Vec2 call could swap them between compilers. The test pins the order down.
TEST_F(ParticleSystemTest, BirthOffsetsDrawYThenXWhateverTheCompiler) {
    ParticleConfig c = still();
    c.positionVariance = Vec2(20, 5);
    ParticleSystem::setRandomSeed(7);
    ParticleSystem* system = add(c);
    step(1);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // The same draws by hand: a system's generator is seeded from the seed's own sequence.
    std::mt19937 seeds(7);
    // The first number of the seed sequence goes to the first system created after seeding.
    std::mt19937 draws(seeds());
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    // Separate statements fix the order of the draws. The ranges differ, 5 for y and 20 for x, so
    // a swap would show.
    const float y = 5 * spread(draws);
    const float x = 20 * spread(draws);
    EXPECT_EQ(system->getParticles()[0].position, Vec2(x, y));
}

TEST_F(ParticleSystemTest, EndlessCrowdsShareOneBoundOfLiveParticles) {
    ParticleConfig c = still();
    c.maxParticles = 10000;
    c.emissionRate = 60000;  // a thousand a frame
    for (int i = 0; i < 3; ++i) add(c);
    // Each system reaches its own cap of 10000 after ten frames, so without a shared bound the
    // three would hold 30000.
    step(30);
    EXPECT_EQ(ParticleSystem::getLiveParticleCount(), ParticleSystem::kMaxLiveParticles);
    size_t alive = 0;
    for (Node* child : parent->getChildren())
        alive += static_cast<ParticleSystem*>(child)->getParticleCount();
    // Counting system by system must agree with the shared counter, which would otherwise drift
    // unnoticed.
    EXPECT_EQ(alive, ParticleSystem::kMaxLiveParticles);
    parent->removeAllChildren();
    step(1);
    // Systems that are removed with live particles must give their share back, or later systems
    // would find the bound already used up.
    EXPECT_EQ(ParticleSystem::getLiveParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, WaitsWhileOffTheRunningScene) {
    ParticleSystem* loose = ParticleSystem::createWithConfig(still());
    // Nothing else holds this system or the detached node, so both are retained to survive the
    // steps and released at the end.
    loose->retain();
    Node* detached = Node::create();
    ParticleSystem* inDetached = ParticleSystem::createWithConfig(still());
    detached->addChild(inDetached);
    detached->retain();
    step(10);
    EXPECT_EQ(loose->getParticleCount(), 0u);
    EXPECT_EQ(inDetached->getParticleCount(), 0u);
    scene->addChild(detached);
    step(10);
    // Exactly ten: the frames spent waiting are not made up for once the node joins the scene.
    EXPECT_EQ(inDetached->getParticleCount(), 10u);
    loose->release();
    detached->release();
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutAndResetStartsAgain) {
    ParticleConfig c = still();
    c.life = {0.5f, 0};
    ParticleSystem* system = add(c);
    step(10);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    step(10);
    // The oldest particle is 20 frames old and lives 30, so all ten are still there; 30 frames
    // later even the youngest has ended.
    EXPECT_EQ(system->getParticleCount(), 10u);
    step(30);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // The restart emits one particle a frame again, from an empty system.
    step(5);
    EXPECT_EQ(system->getParticleCount(), 5u);
}

}  // namespace
