/*
 * Drives the banner service against a running scene and reads its decision from the engine log:
 * showBanner1 when the search of the node tree finds no registered class, hideBanner when it finds
 * one. Tests of the search register class names, build a small tree and call the check by hand,
 * while tests of the timing step the director's frames. Service and director are shared
 * singletons, so the fixture clears both before and after each test.
 */
#include "platform/BannerVisibiltyService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ClassName.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"

namespace {

/// Screens that must not be covered by the banner, as a game would register them.
class QuietScreen : public engine::Layer {
public:
    static QuietScreen* create() {
        return engine::createAutoreleased<QuietScreen>([](QuietScreen* n) { return n->init(); });
    }
};
class OtherQuietScreen : public engine::Layer {
public:
    static OtherQuietScreen* create() {
        return engine::createAutoreleased<OtherQuietScreen>(
            [](OtherQuietScreen* n) { return n->init(); });
    }
};

// Names are derived from the types themselves, so renaming a class cannot leave a stale string
// here.
const std::string QUIET = engine::ClassName::of(typeid(QuietScreen));
const std::string OTHER_QUIET = engine::ClassName::of(typeid(OtherQuietScreen));

class BannerVisibiltyServiceTest : public ::testing::Test {
protected:
    // The order matters: the old service is purged before a new one is fetched, and the scene is
    // run and stepped one frame first, because a check without a running scene logs nothing.
    void SetUp() override {
        BannerVisibiltyService::purge();
        engine::Director::getInstance()->reset();
        engine::Log::setQuiet(true);
        engine::Log::setListener([this](const std::string& line) { log.push_back(line); });
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->stepFrames(1);
        service = BannerVisibiltyService::getInstance();
    }
    // The listener holds this fixture's address, and the fixture is destroyed after its test, so
    // the listener must be removed here.
    void TearDown() override {
        BannerVisibiltyService::purge();
        engine::Director::getInstance()->reset();
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
    }

    /// One check; the log lines it wrote.
    std::vector<std::string> check() {
        // Lines from the set-up or an earlier check would break the whole-log comparisons, so the
        // result starts empty.
        log.clear();
        service->_schedule(BannerVisibiltyService::kCheckInterval);
        return log;
    }
    // Matches whole lines, not parts of them, and ignores whatever else the stepped frames log.
    long count(const std::string& line) const { return std::count(log.begin(), log.end(), line); }

    engine::Scene* scene = nullptr;
    BannerVisibiltyService* service = nullptr;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;
// The complete log of one check: a repeated or extra line fails the comparison too.
const Lines SHOWN = {"showBanner1"};
const Lines HIDDEN = {"hideBanner"};

// The scene does hold a QuietScreen, but its name is not registered. The second check shows that
// the request is repeated even when nothing has changed.
TEST_F(BannerVisibiltyServiceTest, NothingRegisteredShowsTheBannerOnEveryCheck) {
    scene->addChild(QuietScreen::create());
    EXPECT_EQ(check(), SHOWN);
    EXPECT_EQ(check(), SHOWN);
    EXPECT_FALSE(service->hasNodeWithoutBanner());
}

// Where a node of a registered class sits in the running scene, and whether it is found.
struct Placement {
    // Also the suffix of the generated test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<engine::Node*()> makeParent;  // null: straight under the scene
    bool found;
};

void PrintTo(const Placement& placement, std::ostream* out) {
    *out << placement.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class PlacementTest : public BannerVisibiltyServiceTest,
                      public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, RegisteredClassIsFoundOnlyOutsideSkippedEngineClasses) {
    service->registerNodeClassWithOutBanner({QUIET});
    engine::Node* parent = scene;
    if (GetParam().makeParent) {
        // Under a sprite of its own, so the skipped node is not the scene's direct child.
        engine::Node* holder = engine::Sprite::create();
        // The UnderLayer case is found through this sprite, so a miss in another case comes from
        // the parent's class and not from the holder.
        scene->addChild(holder);
        parent = GetParam().makeParent();
        holder->addChild(parent);
    }
    // QuietScreen derives from Layer, so this plain Layer shows that the search goes on past an
    // unregistered sibling to the registered class.
    parent->addChild(engine::Layer::create());
    parent->addChild(QuietScreen::create());
    EXPECT_EQ(check(), GetParam().found ? HIDDEN : SHOWN);
    EXPECT_EQ(service->hasNodeWithoutBanner(), GetParam().found);
}

// For UnderPlainNode the tree is scene, sprite, node, quiet screen: the search does not look below
// the node, so the check logs showBanner1.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    ::testing::Values(Placement{"InTheOpen", nullptr, true},
                      Placement{"UnderLayer", [] { return engine::Layer::create(); }, true},
                      Placement{"UnderPlainNode",
                                []() -> engine::Node* { return engine::Node::create(); }, false},
                      Placement{"UnderUiButton", [] { return engine::UiButton::create(); }, false},
                      Placement{"UnderUiLayout", [] { return engine::UiLayout::create(); }, false}),
    [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

TEST_F(BannerVisibiltyServiceTest, SkippedNodeHidesNothingBesideIt) {
    service->registerNodeClassWithOutBanner({QUIET});
    engine::Node* plain = engine::Node::create();
    plain->addChild(QuietScreen::create());
    scene->addChild(plain);
    EXPECT_EQ(check(), SHOWN);
    // The plain node still comes first among the children, so skipping it must not end the search
    // of the scene.
    scene->addChild(QuietScreen::create());  // a sibling of the plain node
    EXPECT_EQ(check(), HIDDEN);
}

// Both nodes match, yet HIDDEN holds a single line: the check reports one decision, not one line
// per match.
TEST_F(BannerVisibiltyServiceTest, TwoRegisteredNodesHideTheBannerOnce) {
    service->registerNodeClassWithOutBanner({QUIET, OTHER_QUIET});
    scene->addChild(OtherQuietScreen::create());
    scene->addChild(QuietScreen::create());
    EXPECT_EQ(check(), HIDDEN);
}

// The tree is searched anew on each check, so a hidden banner does not stay hidden once its cause
// is removed.
TEST_F(BannerVisibiltyServiceTest, BannerComesBackWhenTheScreenGoes) {
    service->registerNodeClassWithOutBanner({QUIET});
    QuietScreen* quiet = QuietScreen::create();
    scene->addChild(quiet);
    EXPECT_EQ(check(), HIDDEN);
    quiet->removeFromParent();
    EXPECT_EQ(check(), SHOWN);
    EXPECT_FALSE(service->hasNodeWithoutBanner());
}

// A second registration appends to the list without removing duplicates, and _print writes one
// line per entry, hence two equal lines but a single hideBanner.
TEST_F(BannerVisibiltyServiceTest, NameRegisteredTwiceIsListedTwiceAndFoundAsOnce) {
    service->registerNodeClassWithOutBanner({QUIET});
    service->registerNodeClassWithOutBanner({QUIET});
    scene->addChild(QuietScreen::create());
    EXPECT_EQ(check(), HIDDEN);
    log.clear();
    service->_print();
    const std::string line = "_print : nodeWithOutBanner:" + QUIET;
    EXPECT_EQ(log, Lines({line, line}));
}

TEST_F(BannerVisibiltyServiceTest, StartChecksFiveTimesASecondUntilStopped) {
    service->registerNodeClassWithOutBanner({QUIET});
    log.clear();
    service->start();
    // Starting prints the registered names and makes no check of its own; the first request comes
    // with the frames.
    EXPECT_EQ(log, Lines({"_print : nodeWithOutBanner:" + QUIET}));
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    EXPECT_TRUE(scheduler->isScheduled(BannerVisibiltyService::kScheduleKey, service));

    log.clear();
    // Five checks in 60 frames is one every 12. The set-up has already stepped the scene's first
    // frame, so no extra one is needed here.
    engine::Director::getInstance()->stepFrames(60);
    EXPECT_EQ(count("showBanner1"), 5);

    service->stop();
    EXPECT_FALSE(scheduler->isScheduled(BannerVisibiltyService::kScheduleKey, service));
    log.clear();
    engine::Director::getInstance()->stepFrames(60);
    EXPECT_EQ(count("showBanner1"), 0);
}

TEST_F(BannerVisibiltyServiceTest, CheckWithoutRunningSceneDoesNothing) {
    engine::Director::getInstance()->reset();
    EXPECT_EQ(check(), Lines());
}

TEST_F(BannerVisibiltyServiceTest, PurgeStopsAndForgetsTheService) {
    service->registerNodeClassWithOutBanner({QUIET});
    service->start();
    BannerVisibiltyService::purge();
    BannerVisibiltyService::purge();  // a second purge has nothing to do
    log.clear();
    // At one check per 12 frames, 30 frames would hold two requests if the purged service were
    // still scheduled.
    engine::Director::getInstance()->stepFrames(30);
    EXPECT_EQ(count("showBanner1"), 0);

    // The pointer from the set-up belongs to the purged service, so it must be fetched again
    // before the next check.
    service = BannerVisibiltyService::getInstance();
    scene->addChild(QuietScreen::create());
    EXPECT_EQ(check(), SHOWN);  // a fresh service has nothing registered
}

}  // namespace
