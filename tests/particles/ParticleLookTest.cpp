// The game's six particle effects, played in scenes set up like the game's own: each burst must
// be generous, end by itself within 1.5 s, and the powder must fall from the shaker into the
// bowl. With YOLKFIELD_PARTICLE_SHOTS naming a folder, a few frames of each effect are saved
// there as PNGs for checking the look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

constexpr int kSystemTag = 77;
constexpr float kFrame = 1.0f / 60;
constexpr int kLastFrame = 90;  // 1.5 s
constexpr int kShotFrames[] = {6, 18, 36, 60};

/// One effect as a screen of the game plays it.
struct Look {
    const char* name;
    const char* plist;
    const char* background;
    const char* under;  // picture beneath the holder, or ""
    Vec2 underAt;
    const char* holder;  // picture the system is added to; "" = the scene itself
    Vec2 holderAt;
    float holderRotation, holderScale;
    bool atCentre;  // at the holder's centre rather than at `at`
    Vec2 at;
    float rotation;
    Vec2 anchor;
    int z;
    bool autoRemove;
    size_t minPeak;  // particles alive at once, at least
    bool pours;      // lands inside `under` below its birth point
    Rect view;       // area saved in the shots
};

// clang-format off
const Look kLooks[] = {
    // name, plist, background, under, at; holder, at, rotation, scale; system: at centre, at,
    // rotation, anchor, z, auto-remove; peak, pours; view
    {"pepper", "sugarParticle.plist", "gameBg.jpg", "add_ingredients/bowl.png", {320, 400},
     "add_ingredients/pepperX.png", {300, 527}, -120, 1.4f,
     false, {49, 131}, 100, {1, 1}, 30, true, 40, true, Rect(60, 140, 520, 520)},
    {"salt", "sugarParticle1.plist", "gameBg.jpg", "add_ingredients/bowl.png", {320, 400},
     "add_ingredients/saltX.png", {401, 427}, -120, 1.4f,
     false, {57, 129}, 100, {1, 1}, 30, true, 40, true, Rect(60, 140, 520, 520)},
    {"whisked", "star1.plist", "gameBg.jpg", "", {},
     "add_ingredients/bowl.png", {320, 400}, 0, 1,
     true, {}, 0, {0.5f, 0.5f}, 30, true, 40, false, Rect(20, 100, 600, 600)},
    {"fried", "star.plist", "gameBg.jpg", "", {},
     "fry_egg/egg3.png", {320, 480}, 0, 1,
     true, {}, 0, {0.5f, 0.5f}, 30, true, 40, false, Rect(20, 180, 600, 600)},
    {"rolled", "star.plist", "gameBg.jpg", "", {},
     "add_roll/Omelettes.png", {320, 480}, 0, 1,
     true, {}, 0, {0.5f, 0.5f}, 300, true, 40, false, Rect(20, 180, 600, 600)},
    {"landed", "startSuccess.plist", "dec_eat.jpg", "decoration/default_plate.png", {320, 400},
     "decoration/Category/fruit/1.png", {320, 420}, 0, 1,
     true, {}, 0, {0.5f, 0.5f}, 30, true, 25, false, Rect(120, 220, 400, 400)},
    {"bite", "biting.plist", "dec_eat.jpg", "decoration/default_plate.png", {320, 400},
     "", {}, 0, 1,
     false, {300, 430}, 0, {0.5f, 0.5f}, 15, false, 14, false, Rect(100, 230, 400, 400)},
};
// clang-format on

/// The part `area` (design units, y up) of a window image drawn one pixel per unit.
Image crop(const Image& image, const Rect& area) {
    const int w = static_cast<int>(area.size.width), h = static_cast<int>(area.size.height);
    const int left = static_cast<int>(area.origin.x);
    const int top = image.getHeight() - static_cast<int>(area.origin.y) - h;
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.setPixel(x, y, image.getPixel(left + x, top + y));
    return out;
}

Sprite* picture(Node* parent, const char* file, Vec2 at) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

class ParticleLookTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        const char* resources = std::getenv("YOLKFIELD_RESOURCES");
        ASSERT_TRUE(resources && *resources) << "no built assets";
        Files::getInstance()->setAssetRoot(resources);
        const char* shots = std::getenv("YOLKFIELD_PARTICLE_SHOTS");
        if (shots && *shots) {
            shotFolder = std::string(shots) + "/";
            std::filesystem::create_directories(shotFolder);
        }
        ParticleSystem::setRandomSeed(7);
    }

    /// Builds the look's scene; returns the node that holds the system.
    Node* stage(const Look& look) {
        Director::getInstance()->reset();
        Scene* scene = Scene::create();
        picture(scene, look.background, {320, 480});
        if (*look.under) under = picture(scene, look.under, look.underAt);
        Node* holder = scene;
        if (*look.holder) {
            holder = picture(scene, look.holder, look.holderAt);
            holder->setRotation(look.holderRotation);
            holder->setScale(look.holderScale);
        }
        ParticleSystem* system = ParticleSystem::create(look.plist);
        const Size size = holder->getContentSize();
        system->setPosition(look.atCentre ? Vec2(size.width / 2, size.height / 2) : look.at);
        system->setAnchorPoint(look.anchor);
        system->setRotation(look.rotation);
        system->setAutoRemoveOnFinish(look.autoRemove);
        holder->addChild(system, look.z, kSystemTag);
        birth = holder->convertToWorldSpace(system->getPosition());
        Director::getInstance()->runWithScene(scene);
        return holder;
    }

    void shoot(const Look& look, int frame) {
        if (shotFolder.empty()) return;
        const Image window = Renderer::getInstance()->readWindowPixels();
        const std::string name =
            shotFolder + look.name + "-" + std::to_string(frame * 1000 / 60) + "ms.png";
        EXPECT_TRUE(crop(window, look.view).saveToPng(name)) << name;
    }

    std::string shotFolder;
    Sprite* under = nullptr;
    Vec2 birth;
};

TEST_F(ParticleLookTest, EachEffectIsAGenerousBurstThatEndsByItself) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        under = nullptr;
        Node* holder = stage(look);
        size_t peak = 0;
        std::vector<Vec2> deaths;  // world points where particles ended
        for (int frame = 1; frame <= kLastFrame; ++frame) {
            if (auto* system = static_cast<ParticleSystem*>(holder->getChildByTag(kSystemTag))) {
                for (const auto& p : system->getParticles())
                    if (p.timeLeft <= kFrame)
                        deaths.push_back(holder->convertToWorldSpace(p.position));
            }
            Director::getInstance()->stepFrames(1);
            auto* system = static_cast<ParticleSystem*>(holder->getChildByTag(kSystemTag));
            if (system) peak = std::max(peak, system->getParticleCount());
            if (std::count(std::begin(kShotFrames), std::end(kShotFrames), frame))
                shoot(look, frame);
        }
        EXPECT_GE(peak, look.minPeak);
        auto* system = static_cast<ParticleSystem*>(holder->getChildByTag(kSystemTag));
        if (look.autoRemove) {
            EXPECT_EQ(system, nullptr) << "still on its parent after 1.5 s";
        } else {
            ASSERT_NE(system, nullptr);
            EXPECT_FALSE(system->isActive());
            EXPECT_EQ(system->getParticleCount(), 0u);
        }
        if (look.pours) {
            ASSERT_FALSE(deaths.empty());
            // The bowl's inside, without its rim.
            Rect inside = under->getBoundingBox();
            const float rim = inside.size.width * 0.12f;
            inside = Rect(inside.origin.x + rim, inside.origin.y + rim, inside.size.width - 2 * rim,
                          inside.size.height - 2 * rim);
            const auto astray = std::find_if(deaths.begin(), deaths.end(), [&](Vec2 end) {
                return !inside.containsPoint(end) || end.y > birth.y - 40;
            });
            EXPECT_TRUE(astray == deaths.end())
                << "born at " << birth.x << ", " << birth.y << ", one ends at " << astray->x << ", "
                << astray->y;
        }
    }
}

}  // namespace
