#include <gtest/gtest.h>

#include <vector>

#include "framework/SpriteButton.h"
#include "tests/framework/FrameworkTest.h"

using namespace engine;

namespace {

const char* const PICTURE = "ui/btn_home.png";

class SpriteButtonTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        button = make(true);
        scene->addChild(button);
        settle();
        centre = centreOf(button);
        off = centre + Vec2(0, 400);
    }
    SpriteButton* make(bool grayOnPress) {
        SpriteButton* b = SpriteButton::create(
            PICTURE, [this](Ref* sender) { clicks.push_back(sender); }, true, grayOnPress);
        b->setPosition(320, 300);
        return b;
    }
    bool looksNormal() const {
        return button->getScale() == 1.0f && button->getColor() == Color3B::WHITE;
    }

    SpriteButton* button = nullptr;
    Vec2 centre, off;
    std::vector<Ref*> clicks;
};

enum class Phase { DOWN, MOVE, UP, CANCEL };
// One step of a touch, with the look expected right after it.
struct Touching {
    Phase phase;
    bool onButton;
    bool normalLookAfter;
};
struct TouchCase {
    const char* name;
    std::vector<Touching> touches;
    size_t clicks;
    int reachedBelow;
};

// Where the touch ends decides the click, not the path to it. Leaving the button restores the
// normal look, and coming back does not bring the pressed look again, yet a release inside still
// clicks. A cancel over the button clicks too. A touch that begins beside it is not claimed and
// reaches the floor node once.
const TouchCase kTouches[] = {
    {"a tap", {{Phase::DOWN, true, false}, {Phase::UP, true, true}}, 1, 0},
    {"press, drag out, release outside",
     {{Phase::DOWN, true, false}, {Phase::MOVE, false, true}, {Phase::UP, false, true}},
     0,
     0},
    {"press, out and back in, release inside",
     {{Phase::DOWN, true, false},
      {Phase::MOVE, false, true},
      {Phase::MOVE, true, true},
      {Phase::UP, true, true}},
     1,
     0},
    {"a cancelled touch over the button",
     {{Phase::DOWN, true, false}, {Phase::CANCEL, true, true}},
     1,
     0},
    {"a touch beginning beside it", {{Phase::DOWN, false, true}, {Phase::UP, false, true}}, 0, 1},
};

TEST_F(SpriteButtonTest, PressLookAndCallbackFollowTheFinger) {
    const int& below = countTouchesBelow();
    for (const TouchCase& c : kTouches) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        // Resets the same counter that "below" refers to.
        touchesBelow = 0;
        for (const Touching& t : c.touches) {
            const Vec2 at = t.onButton ? centre : off;
            if (t.phase == Phase::DOWN) down(at);
            if (t.phase == Phase::MOVE) move(at);
            if (t.phase == Phase::UP) up(at);
            if (t.phase == Phase::CANCEL) cancel(at);
            EXPECT_EQ(looksNormal(), t.normalLookAfter);
        }
        EXPECT_EQ(clicks.size(), c.clicks);
        if (!clicks.empty()) {
            EXPECT_EQ(clicks[0], button);
        }
        EXPECT_EQ(below, c.reachedBelow);
    }
}

TEST_F(SpriteButtonTest, PressedItTurnsGrayOrGrows) {
    down(centre);
    EXPECT_EQ(button->getColor(), Color3B::GRAY);
    EXPECT_EQ(button->getScale(), 1.0f);
    up(centre);

    SpriteButton* growing = make(false);
    growing->setPosition(320, 700);
    scene->addChild(growing);
    settle();
    down(centreOf(growing));
    EXPECT_FLOAT_EQ(growing->getScale(), 1.1f);
    EXPECT_EQ(growing->getColor(), Color3B::WHITE);
    up(centreOf(growing));
    EXPECT_EQ(growing->getScale(), 1.0f);
}

TEST_F(SpriteButtonTest, DisabledItLetsTheTouchThroughUntilEnabledAgain) {
    const int& below = countTouchesBelow();
    button->setEnable(false);
    tap(centre);
    EXPECT_TRUE(clicks.empty());
    // The disabled button did not claim the touch, so the floor node got it.
    EXPECT_EQ(below, 1);
    button->setEnable(true);
    tap(centre);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(SpriteButtonTest, DisablingDuringATouchLetsThatTouchFinish) {
    down(centre);
    // The enabled state counts when a touch begins; one already claimed still ends in a click.
    button->setEnable(false);
    up(centre);
    EXPECT_EQ(clicks.size(), 1u);
}

struct UntouchableCase {
    const char* name;
    void (*make)(SpriteButton* button);
};

const UntouchableCase kUntouchable[] = {
    {"hidden", [](SpriteButton* b) { b->setVisible(false); }},
    {"inside a hidden parent",
     [](SpriteButton* b) {
         Node* parent = Node::create();
         // Leaving the old parent may drop the last reference, so this one keeps the button alive
         // until the new parent holds it.
         b->retain();
         // Read before the removal, after which the button no longer leads to the scene.
         Node* scene = b->getParent();
         b->removeFromParent();
         parent->addChild(b);
         b->release();
         scene->addChild(parent);
         parent->setVisible(false);
     }},
    {"at scale 0", [](SpriteButton* b) { b->setScale(0); }},
};

TEST_F(SpriteButtonTest, AHiddenOrFlatButtonTakesNoTouch) {
    for (const UntouchableCase& c : kUntouchable) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        c.make(button);
        settle();  // one case moves the button under a new parent: it comes on anew
        // At scale 0 the old fault put the button's box at the lower-left corner of the world.
        for (const Vec2& at : {centre, Vec2(5, 5)}) tap(at);
        EXPECT_TRUE(clicks.empty());
        // Shown again, it answers.
        button->setVisible(true);
        if (button->getParent() != scene) button->getParent()->setVisible(true);
        button->setScale(1);
        tap(centre);
        EXPECT_EQ(clicks.size(), 1u);
    }
}

TEST_F(SpriteButtonTest, ATouchThatHidesTheButtonMidwayCallsNothing) {
    down(centre);
    // Unlike disabling, hiding during a touch takes the click away.
    button->setVisible(false);
    up(centre);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(SpriteButtonTest, ARotatedScaledButtonIsHitThroughItsTransform) {
    const Size size = button->getContentSize();
    button->setRotation(90);
    button->setScale(2);
    step(1);
    // Turned upright and doubled: a box size.height * 2 wide and size.width * 2 tall.
    const Vec2 inside = centre + Vec2(size.height * 0.9f, size.width * 0.9f);
    const Vec2 beside = centre + Vec2(size.height * 1.1f, 0);
    // The miss comes first, because a press on the button would set its scale back to 1. The
    // doubled, turned box reaches size.height to each side, so 1.1 times that is outside and 0.9
    // times is inside.
    tap(beside);
    EXPECT_TRUE(clicks.empty());
    tap(inside);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(button->getScale(), 1.0f) << "a press restores the normal scale";
}

TEST_F(SpriteButtonTest, AReleaseAtTheEdgeOfTheGrownPressLookCounts) {
    SpriteButton* growing = make(false);
    growing->setPosition(320, 700);
    scene->addChild(growing);
    settle();
    // Inside the 1.1 look, outside the button at rest.
    const Vec2 edge = centreOf(growing) + Vec2(growing->getContentSize().width * 0.53f, 0);
    down(centreOf(growing));
    move(edge);
    up(edge);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(SpriteButtonTest, AMissingPictureGivesAnEmptyButton) {
    for (const char* file : {"ui/no such button.png", static_cast<const char*>(nullptr)}) {
        SpriteButton* button = SpriteButton::create(file, nullptr, true, true);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTexture(), nullptr);
        EXPECT_EQ(button->getContentSize(), Size(0, 0));
    }
}

TEST_F(SpriteButtonTest, ACallbackMayRemoveItsButton) {
    SpriteButton* leaving = SpriteButton::create(
        PICTURE, [](Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); }, true, true);
    leaving->setPosition(320, 700);
    scene->addChild(leaving, 1);
    settle();
    tap(centreOf(leaving));
    step(2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace

// The quickest second tap of a double tap lands 60 to 120 ms after the first, on the screen the
// first one brought; a second finger may be down meanwhile.
struct JustCameCase {
    const char* name;
    int framesAfterArrival;
    bool otherFingerDown;
};
const JustCameCase kJustCame[] = {
    {"on its first frame", 0, false},
    {"60 ms after it came", 4, false},
    {"120 ms after it came", 7, false},
    {"120 ms after it came, another finger down", 7, true},
};

TEST_F(SpriteButtonTest, APressBeforeItsScreenSettledIsHeldAndGoesNowhere) {
    const int& below = countTouchesBelow();
    for (const JustCameCase& c : kJustCame) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        if (c.otherFingerDown) down(off, 2);
        const int belowBefore = below;
        SpriteButton* fresh = make(true);
        fresh->setPosition(320, 700);
        scene->addChild(fresh);
        step(c.framesAfterArrival);
        const Vec2 at = centreOf(fresh);
        down(at);
        EXPECT_EQ(fresh->getColor(), Color3B::WHITE) << "no press look";
        move(at + Vec2(2, 0));
        up(at);
        EXPECT_TRUE(clicks.empty());
        EXPECT_EQ(below, belowBefore) << "held by the button, not let through";
        if (c.otherFingerDown) up(off, 2);

        settle();
        tap(at);
        EXPECT_EQ(clicks.size(), 1u) << "settled, it answers";
        fresh->removeFromParent();
    }
}

TEST_F(SpriteButtonTest, AFingerDownWhereItCameNeverPressesIt) {
    clicks.clear();
    const Vec2 at(320, 700);
    down(at, 2);
    SpriteButton* fresh = make(true);
    fresh->setPosition(at);
    scene->addChild(fresh);
    settle();
    move(at + Vec2(1, 1), 2);
    up(at, 2);
    EXPECT_TRUE(clicks.empty());
    tap(at, 2);
    EXPECT_EQ(clicks.size(), 1u) << "lifted once, the finger presses it";
}

TEST_F(SpriteButtonTest, BackOnTheScreenAfterAnotherItSettlesAgain) {
    // A screen pushed over this one and popped: the button comes on again under the finger
    // that tapped back.
    director()->pushScene(Scene::create());
    step(1);
    director()->popScene();
    step(2);
    tap(centre);
    EXPECT_TRUE(clicks.empty());
    settle();
    tap(centre);
    EXPECT_EQ(clicks.size(), 1u);
}
